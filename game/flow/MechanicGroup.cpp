/*
 * Builds handlers that walk a mechanic group. Each takes its list by value, so it works on a copy
 * and does not see later changes to "mechanics".
 */
#include "game/flow/MechanicGroup.h"

namespace Game::LifeCycle::Group {

std::shared_ptr<MechanicGroupHandler> MechanicGroup::GetHandler(Engine::Transform* spawnedMechanicParent) const {
  return std::make_shared<MechanicGroupHandler>(spawnedMechanicParent, mechanics);
}

std::shared_ptr<MechanicGroupHandler> MechanicGroup::GetHandler(Engine::Transform* spawnedMechanicParent,
                                                                std::string pP_GroupName) const {
  return std::make_shared<MechanicGroupHandler>(spawnedMechanicParent, mechanics, std::move(pP_GroupName));
}

}  // namespace Game::LifeCycle::Group
