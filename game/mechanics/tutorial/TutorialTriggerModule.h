#pragma once
// TutorialTriggerModule: on the tutorial thief's collider, turns its trigger
// contacts into events, checked in this order on the other volume's tag:
//   enters "Stage"    the volume's TutorialStage becomes the current stage,
//                     OnStageEnter is raised, then the stage's script starts
//                     (so the thief hears the script's steps from the start)
//   enters "Finish"   OnFinish
//   enters "SpeedUp"  OnEnterSpeedUp with the zone
//   leaves "Stage"    OnStageExit with the current stage (none: nothing)
//   leaves "SpeedUp"  OnExitSpeedUp with the speed the zone took on entry
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/mechanics/disguise/SpeedUpTrigger.h"

namespace Engine {
class Collider;
}

namespace Game::Tutorial {

class TutorialStage;

class TutorialTriggerModule : public Engine::Component {
 public:
  Engine::Event<TutorialStage&> OnStageEnter;
  Engine::Event<TutorialStage&> OnStageExit;
  Engine::Event<> OnFinish;
  Engine::Event<Game::Player::SpeedUpTrigger&> OnEnterSpeedUp;
  Engine::Event<float> OnExitSpeedUp;  // the speed to go back to

  // The stage entered last, or null.
  TutorialStage* CurrentStage() const;

  void OnTriggerEntered(Engine::Collider& other) override;
  void OnTriggerExited(Engine::Collider& other) override;

 private:
  void EnterStage(Engine::GameObject& volume);
  void ExitSpeedUp(Engine::GameObject& volume);
  Game::Player::SpeedUpTrigger* ZoneOf(Engine::GameObject& volume) const;

  Engine::Ref<TutorialStage> _currentStage;
};

}  // namespace Game::Tutorial
