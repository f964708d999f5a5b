#pragma once
// MechanicGroupHandler: walks a group of mechanic templates; unloading a
// mechanic runs its LC_UnLoadMechanic (which destroys it).
#include "game/flow/BaseGroupHandler.h"
#include "game/flow/BaseMechanic.h"

namespace Game::LifeCycle::Group {

class MechanicGroupHandler final : public BaseGroupHandler<BaseMechanic> {
 public:
  MechanicGroupHandler(Engine::Transform* spawnedMechanicParent, std::vector<Engine::TemplateRef<BaseMechanic>> elements)
      : MechanicGroupHandler(spawnedMechanicParent, std::move(elements), "MechanicNumber") {}
  MechanicGroupHandler(Engine::Transform* spawnedMechanicParent, std::vector<Engine::TemplateRef<BaseMechanic>> elements,
                       std::string pP_GroupName)
      : BaseGroupHandler(std::move(pP_GroupName), spawnedMechanicParent, std::move(elements)) {}

 protected:
  void OnLoadNextElement(BaseMechanic* currentElement) override { currentElement->LC_UnLoadMechanic(); }
};

}  // namespace Game::LifeCycle::Group
