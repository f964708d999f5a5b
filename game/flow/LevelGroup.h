#pragma once
// LevelGroup: a data asset listing level templates in play order. A level's
// template loads when it is first played, not with the group: a start needs
// one level, not every level of every group (--validate loads them all).
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Reflection.h"
#include "game/flow/LevelGroupHandler.h"

namespace Game::LifeCycle::Group {

class LevelGroup {
 public:
  std::vector<Engine::DeferredTemplateRef<BaseMechanicLevel>> levels;

  // Loading content: a group without levels is an error at "levels" (the
  // game could not walk it).
  void VisitFields(Engine::FieldVisitor& v);

  // A new walker over this group, its index kept under "MechanicLevelNumber"
  // or under the given key.
  std::shared_ptr<LevelGroupHandler> GetHandler(Engine::Transform* spawnedMechanicParent) const;
  std::shared_ptr<LevelGroupHandler> GetHandler(Engine::Transform* spawnedMechanicParent, std::string pP_GroupName) const;
};

}  // namespace Game::LifeCycle::Group
