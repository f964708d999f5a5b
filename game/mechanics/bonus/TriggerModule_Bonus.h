#pragma once
// TriggerModule_Bonus: on the bonus thief's collider, turns its trigger
// contacts into the thief's route events:
//   enters "Stage"    OnStageEnter with the volume's Stage_Bonus (remembered)
//   enters "Finish"   OnFinish
//   enters "Enemy"    IsInEnemy set, OnEnterEnemy
//   enters "SpeedUp"  OnEnterSpeedUp with the zone
//   leaves "Stage"    OnStageExit with the stage entered last
//   leaves "Enemy"    IsInEnemy cleared, OnExitEnemy
//   leaves "SpeedUp"  OnExitSpeedUp with the speed the zone took on entry
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/mechanics/bonus/Stage_Bonus.h"
#include "game/mechanics/disguise/SpeedUpTrigger.h"

namespace Engine {
class Collider;
}

namespace Game::Bonus {

class TriggerModule_Bonus : public Engine::Component {
 public:
  Engine::Event<Stage_Bonus&> OnStageEnter;
  Engine::Event<Stage_Bonus&> OnStageExit;
  Engine::Event<> OnFinish;
  Engine::Event<> OnEnterEnemy;
  Engine::Event<> OnExitEnemy;
  Engine::Event<Game::Player::SpeedUpTrigger&> OnEnterSpeedUp;
  Engine::Event<float> OnExitSpeedUp;

  bool IsInEnemy() const { return _isInEnemy; }
  Stage_Bonus* CurrentStage() const { return _currentStage.Get(); }

  // Drops the subscribers of all seven events.
  void Clear();

  void OnTriggerEntered(Engine::Collider& other) override;
  void OnTriggerExited(Engine::Collider& other) override;

 private:
  void EnterStage(Engine::GameObject& volume);
  Game::Player::SpeedUpTrigger* ZoneOf(Engine::GameObject& volume) const;

  Engine::Ref<Stage_Bonus> _currentStage;
  bool _isInEnemy = false;
};

}  // namespace Game::Bonus
