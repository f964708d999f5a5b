#pragma once
// LevelGroupHandler: walks a group of level templates; unloading a level runs
// its LC_UnloadLevel (which destroys it). Each load's time goes to the
// runtime's frame profiler (--stats).
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/flow/BaseGroupHandler.h"
#include "game/flow/BaseMechanicLevel.h"

namespace Game::LifeCycle::Group {

class LevelGroupHandler final : public BaseGroupHandler<BaseMechanicLevel> {
 public:
  LevelGroupHandler(Engine::Transform* spawnedMechanicParent, std::vector<Engine::TemplateRef<BaseMechanicLevel>> elements)
      : LevelGroupHandler(spawnedMechanicParent, std::move(elements), "MechanicLevelNumber") {}
  LevelGroupHandler(Engine::Transform* spawnedMechanicParent, std::vector<Engine::TemplateRef<BaseMechanicLevel>> elements,
                    std::string pP_GroupName)
      : BaseGroupHandler(std::move(pP_GroupName), spawnedMechanicParent, std::move(elements)) {}

 protected:
  void OnLoadNextElement(BaseMechanicLevel* currentElement) override { currentElement->LC_UnloadLevel(); }
  void OnSpawned(BaseMechanicLevel& level, double milliseconds) override {
    Engine::Runtime::Current().Profiler().NoteLevelLoad(level.GetGameObject().Name(), milliseconds);
  }
};

}  // namespace Game::LifeCycle::Group
