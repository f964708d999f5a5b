#pragma once
// Player_Bonus: the thief of a bonus level. It walks the route on the
// navigation mesh and hits a stage's target when the hit button is pressed:
//   - entering a stage it walks on through it toward the stage's next
//     position, looks at the target and asks for the hit button
//     (OnEnterStage, true for a disguised person);
//   - a press (Kill) stops it and turns its body to the target; standing in
//     the target's volume it hits at once, otherwise it walks to the target
//     and hits on reaching its volume;
//   - a hit tells the target at once; kickTime later the body turns back and
//     the thief walks on to the stage's next position;
//   - leaving a stage gives the stage its pass answer if there was no hit;
//   - the finish stops it, it dances and the level is won (always);
//   - speed zones change its walking speed while it is inside.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/mechanics/bonus/Enemy_Bonus.h"
#include "game/mechanics/bonus/GlideMoveModule.h"
#include "game/mechanics/bonus/SearchModule_Bonus.h"
#include "game/mechanics/bonus/Stage_Bonus.h"
#include "game/mechanics/bonus/TriggerModule_Bonus.h"
#include "game/mechanics/bonus/VisualModule_Bonus.h"
#include "game/mechanics/disguise/NavMeshMoveModule.h"
#include "game/mechanics/disguise/SpeedUpTrigger.h"

namespace Game::Bonus {

class Player_Bonus : public Engine::Component {
 public:
  // Authoring data.
  Engine::Ref<Engine::Transform> startPosition;       // the pose ClearPlayer puts the thief back to
  Engine::Ref<Engine::Transform> basePlayerPosition;  // the thief's root
  Engine::Ref<Engine::Transform> visualTransform;     // the body that turns toward a target
  Engine::Ref<TriggerModule_Bonus> triggerModule;
  Game::Player::Module::NavMeshMoveModule moveModule_navMesh;
  GlideMoveModule moveModule_glide;
  VisualModule_Bonus visualModule;
  SearchModule_Bonus searchModule;
  float kickTime = 0;  // seconds from the hit to walking on

  Engine::Event<bool> OnLevelComplete;  // always true
  Engine::Event<> OnFoundEnemy;
  Engine::Event<bool> OnEnterStage;  // true when the stage's target is a disguised person
  Engine::Event<> OnExitEnemy;

  Enemy_Bonus* TargetEnemy() const { return _targetEnemy.Get(); }
  // True from a press until the thief has reached the target (it walks to it).
  bool IsGoingForTarget() const { return _isReturning; }

  virtual void Init();
  virtual void StartGame();
  // The hit button was pressed.
  virtual void Kill();
  void MoveToNextStage(Engine::Transform* target);
  void ClearPlayer();

  void StageEnter(Stage_Bonus& stage);
  void StageExit(Stage_Bonus& stage);
  void EnterFinish();
  void FoundEnemy();
  void ExitEnemy();
  void ReturnToEnemy();
  void SpeedUpEnter(Game::Player::SpeedUpTrigger& speedUpTrigger);
  void SpeedUpExit(float oldSpeed);

  void VisitFields(Engine::FieldVisitor& v) override;

 private:
  void KillEnemy(Engine::Transform* targetTransform);
  void Hit();
  void Move();
  void StopMove();
  void Complain(const std::string& text) const;

  Engine::Ref<Enemy_Bonus> _targetEnemy;
  Engine::Ref<Engine::Transform> _outStage;
  bool _isReturning = false;
};

}  // namespace Game::Bonus
