#pragma once
// StageObjectInfo: one disguise option of a stage, as authored: a label for
// the author, the disguise it gives, and the icon of its picker button.
#include <string>

#include "engine/core/Reflection.h"
#include "game/mechanics/disguise/StageObject.h"
#include "game/mechanics/disguise/picker/SpriteSettings.h"

namespace Game::Disguise {

class StageObjectInfo {
 public:
  // Authoring data.
  std::string name;
  StageObject transformationObject;
  SpriteSettings transformationObjectIcon;

  const std::string& Name() const { return name; }
  const StageObject& TransformationObject() const { return transformationObject; }
  const SpriteSettings& TransformationObjectIcon() const { return transformationObjectIcon; }

  void VisitFields(Engine::FieldVisitor& v);
};

}  // namespace Game::Disguise
