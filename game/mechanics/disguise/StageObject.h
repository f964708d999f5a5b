#pragma once
// StageObject: one disguise — what the thief turns into and the visibility
// status it gives the thief while worn.
//
// On a stage's option the disguise is a template (transformationObject); on
// the thief's side each option's template is instantiated, hidden, and the
// copy is wrapped with the option's status by the second constructor
// (TransformationInstance). A thief's own body is a StageObject too: its
// authoring names the body object already in the scene
// ("transformationInstance").
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "game/mechanics/disguise/PlayerStatus.h"

namespace Game::Disguise {

class StageObject {
 public:
  // Authoring data.
  Engine::AssetRef<Engine::Template> transformationObject;
  PlayerStatus changedStatus = PlayerStatus::Visible;

  StageObject() = default;
  // A disguise already in the scene (the thief's copy of an option).
  StageObject(Engine::GameObject* currenttransformationObject, PlayerStatus currentStatus);

  // The option's template (null when unset, or on a thief's copy).
  const Engine::Template* TransformationObject() const { return transformationObject.Get(); }
  // The instantiated copy (null on an option, or once the copy is gone).
  Engine::GameObject* TransformationInstance() const { return _transformationInstance.Get(); }
  PlayerStatus TransformationChangedStatus() const { return changedStatus; }

  void VisitFields(Engine::FieldVisitor& v);

 private:
  Engine::Ref<Engine::GameObject> _transformationInstance;
};

}  // namespace Game::Disguise
