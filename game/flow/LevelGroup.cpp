#include "game/flow/LevelGroup.h"

namespace Game::LifeCycle::Group {

std::shared_ptr<LevelGroupHandler> LevelGroup::GetHandler(Engine::Transform* spawnedMechanicParent) const {
  return std::make_shared<LevelGroupHandler>(spawnedMechanicParent, levels);
}

std::shared_ptr<LevelGroupHandler> LevelGroup::GetHandler(Engine::Transform* spawnedMechanicParent,
                                                          std::string pP_GroupName) const {
  return std::make_shared<LevelGroupHandler>(spawnedMechanicParent, levels, std::move(pP_GroupName));
}

}  // namespace Game::LifeCycle::Group
