#pragma once
// TriggerModule: on the thief's body, turns its trigger contacts into the
// thief's route events:
//   enters "Stage"    the volume's Stage activates; a handler that comes back
//                     becomes CurrentStage and is raised with OnStageEnter (a
//                     stage that gives none — already activated or hidden —
//                     is ignored)
//   enters "Finish"   OnFinish
//   enters "SpeedUp"  OnEnterSpeedUp with the zone
//   leaves "Stage"    OnStageExit with CurrentStage, whichever stage volume
//                     was left; nothing without a current stage
//   leaves "SpeedUp"  OnExitSpeedUp with the speed the zone took on entry
// Each check stands on its own, in that order.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/mechanics/disguise/SpeedUpTrigger.h"
#include "game/mechanics/disguise/StageHandler.h"

namespace Engine {
class Collider;
}

namespace Game::Player {

class TriggerModule : public Engine::Component {
 public:
  Engine::Event<Game::Disguise::StageHandler&> OnStageEnter;
  Engine::Event<Game::Disguise::StageHandler&> OnStageExit;
  Engine::Event<> OnFinish;
  Engine::Event<SpeedUpTrigger&> OnEnterSpeedUp;
  Engine::Event<float> OnExitSpeedUp;

  // The handler of the stage entered last, or null.
  Game::Disguise::StageHandler* CurrentStage() const { return _currentStage.get(); }

  // Drops every subscriber of the five events, and the level's stage.
  void Clear();

  void OnTriggerEntered(Engine::Collider& other) override;
  void OnTriggerExited(Engine::Collider& other) override;

 private:
  void EnterStage(Engine::GameObject& volume);
  void EnterSpeedUp(Engine::GameObject& volume);
  void ExitSpeedUp(Engine::GameObject& volume);
  SpeedUpTrigger* ZoneOf(Engine::GameObject& volume) const;

  // Shared with the stage that made it.
  std::shared_ptr<Game::Disguise::StageHandler> _currentStage;
};

}  // namespace Game::Player
