/*
 * Drives the thief along the route by reacting to trigger events and button presses. Entering a
 * stage stores its target and its exit, and the thief keeps walking while the player decides. A
 * press runs Kill, a turn, KillEnemy and then Hit, walking back first if the target's volume is
 * already behind. After the kick the thief turns back and resumes toward the stored exit. Init
 * must come before StartGame, since it sets up the movement, the turning and the subscriptions.
 */
#include "game/mechanics/bonus/Player_Bonus.h"

#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/tween/Tweens.h"
#include "game/common/DebugX.h"

namespace Game::Bonus {

void Player_Bonus::VisitFields(Engine::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("startPosition", startPosition);
  v.Field("basePlayerPosition", basePlayerPosition);
  v.Field("visualTransform", visualTransform);
  v.Field("triggerModule", triggerModule);
  v.Field("moveModule_navMesh", moveModule_navMesh);
  v.Field("moveModule_glide", moveModule_glide);
  v.Field("visualModule", visualModule);
  v.Field("searchModule", searchModule);
  v.Field("kickTime", kickTime);
}

void Player_Bonus::Init() {
  if (TriggerModule_Bonus* triggers = triggerModule.Get()) {
    triggers->OnStageEnter.Subscribe(this, &Player_Bonus::StageEnter);
    triggers->OnStageExit.Subscribe(this, &Player_Bonus::StageExit);
    triggers->OnFinish.Subscribe(this, &Player_Bonus::EnterFinish);
    triggers->OnEnterEnemy.Subscribe(this, &Player_Bonus::FoundEnemy);
    triggers->OnExitEnemy.Subscribe(this, &Player_Bonus::ExitEnemy);
    triggers->OnEnterSpeedUp.Subscribe(this, &Player_Bonus::SpeedUpEnter);
    triggers->OnExitSpeedUp.Subscribe(this, &Player_Bonus::SpeedUpExit);
  } else {
    Complain("has no trigger module (Player_Bonus.triggerModule): it meets no stage, target or finish");
  }
  moveModule_navMesh.Init(this);
  moveModule_glide.Init(visualTransform.Get());
}

void Player_Bonus::StartGame() {
  moveModule_navMesh.GoToStartPoint();
  visualModule.WalkAnimation();
}

void Player_Bonus::Move() {
  moveModule_navMesh.Move();
  visualModule.WalkAnimation();
}

void Player_Bonus::StopMove() {
  moveModule_navMesh.StopMove();
  visualModule.IdleAnimation();
}

void Player_Bonus::MoveToNextStage(Engine::Transform* target) {
  DebugX::ColorMessage("Stage Complete!", Engine::Color::Green());
  moveModule_navMesh.SetTarget(target);
  Move();
}

// The next position becomes the destination at once, so without a press the thief simply walks
// through the stage. _outStage keeps it for Hit, because a return to the target overwrites the
// movement's destination.
void Player_Bonus::StageEnter(Stage_Bonus& stage) {
  DebugX::ColorMessage("Stage enter!", Engine::Color::Green());
  stage.StartStage();
  _outStage = stage.NextStagePosition();
  if (_outStage)
    moveModule_navMesh.SetTarget(_outStage.Get());
  else
    Complain("entered the stage " + stage.GetGameObject().Name() + " without a next position (Stage_Bonus.nextStagePosition)");
  Move();
  _targetEnemy = stage.Enemy();
  Enemy_Bonus* target = _targetEnemy.Get();
  if (target) searchModule.LookAt(target->GetTransform().Position());
  // The canvas receives this as showHand, so the hint hand is asked for at stages whose
  // IsTrueVisual() is false.
  OnEnterStage.Invoke(!stage.IsTrueVisual());
}

void Player_Bonus::StageExit(Stage_Bonus& stage) {
  searchModule.ResetTarget();
  stage.StageComplete();
}

void Player_Bonus::Kill() {
  Enemy_Bonus* target = _targetEnemy.Get();
  // A target that is already dead is refused here, before the thief stops or turns for it.
  if (!target || target->IsDead()) {
    Complain("was told to hit with no target to hit");
    return;
  }
  // The thief stands still while turning, because LookAt aims at a position read at the start and
  // walking on would spoil the aim.
  StopMove();
  // The turn takes time, so the callback holds Refs and checks both again: either object may be
  // gone by the time it ends.
  Engine::Ref<Player_Bonus> self = this;
  Engine::Ref<Enemy_Bonus> aimed = target;
  moveModule_glide.LookAt(&target->GetTransform(), [self, aimed] {
    Player_Bonus* thief = self.Get();
    Enemy_Bonus* enemy = aimed.Get();
    if (thief && enemy) thief->KillEnemy(&enemy->GetTransform());
  });
}

// Runs once the turn is done. Inside the target's volume the hit lands immediately; outside it the
// thief walks back and ReturnToEnemy finishes the job on entry.
void Player_Bonus::KillEnemy(Engine::Transform* targetTransform) {
  TriggerModule_Bonus* triggers = triggerModule.Get();
  if (triggers && triggers->IsInEnemy()) {
    Hit();
    return;
  }
  moveModule_navMesh.SetTarget(targetTransform);
  Move();
  _isReturning = true;
  if (triggers) {
    // The handlers are swapped so that the next entry into a target's volume triggers the hit
    // instead of a plain OnFoundEnemy.
    triggers->OnEnterEnemy.Unsubscribe(this, &Player_Bonus::FoundEnemy);
    triggers->OnEnterEnemy.Subscribe(this, &Player_Bonus::ReturnToEnemy);
  }
}

void Player_Bonus::ReturnToEnemy() {
  StopMove();
  _isReturning = false;
  if (TriggerModule_Bonus* triggers = triggerModule.Get()) {
    // Puts the usual handler back before hitting, so later targets are merely announced again.
    triggers->OnEnterEnemy.Unsubscribe(this, &Player_Bonus::ReturnToEnemy);
    triggers->OnEnterEnemy.Subscribe(this, &Player_Bonus::FoundEnemy);
  }
  Hit();
}

// The sequence is only scheduled here, so Death below runs first, in this same call. Walking
// resumes after kickTime plus the time of the turn back.
void Player_Bonus::Hit() {
  visualModule.HitAnimation();
  Engine::Ref<Player_Bonus> self = this;
  Engine::Tweens().NewSequence().OwnedBy(*this).Wait(kickTime).ThenCall([self] {
    Player_Bonus* thief = self.Get();
    if (!thief) return;
    // The destination is restored before the turn, so the Move in its callback heads for the
    // stage's exit and not for the target.
    thief->moveModule_navMesh.SetTarget(thief->_outStage.Get());
    thief->moveModule_glide.ResetRotation([self] {
      if (Player_Bonus* walker = self.Get()) walker->Move();
    });
  });
  searchModule.ResetTarget();
  if (Enemy_Bonus* target = _targetEnemy.Get()) target->Death();
}

void Player_Bonus::EnterFinish() {
  // Stops the movement module directly, since StopMove() would also start the idle animation just
  // before the dance.
  moveModule_navMesh.StopMove();
  visualModule.DanceAnimation();
  Engine::Log::Info("BONUS LEVEL FINISH");
  OnLevelComplete.Invoke(true);
}

void Player_Bonus::FoundEnemy() { OnFoundEnemy.Invoke(); }

void Player_Bonus::ExitEnemy() { OnExitEnemy.Invoke(); }

void Player_Bonus::SpeedUpEnter(Game::Player::SpeedUpTrigger& speedUpTrigger) {
  // The current speed must be saved before it is replaced: at speed 3 with a NewSpeed of 5, the
  // trigger stores 3 and the thief walks at 5.
  speedUpTrigger.SetOldSpeed(moveModule_navMesh.CurrentSpeed());
  moveModule_navMesh.SetSpeed(speedUpTrigger.NewSpeed());
}

void Player_Bonus::SpeedUpExit(float oldSpeed) {
  std::ostringstream text;
  text << oldSpeed;
  Engine::Log::Info(text.str());
  moveModule_navMesh.SetSpeed(oldSpeed);
}

void Player_Bonus::ClearPlayer() {
  Engine::Transform* root = basePlayerPosition.Get();
  Engine::Transform* start = startPosition.Get();
  // The root moves only if both transforms are set; the triggers are cleared either way.
  if (root && start) root->SetPositionAndRotation(start->Position(), start->Rotation());
  if (TriggerModule_Bonus* triggers = triggerModule.Get()) triggers->Clear();
}

void Player_Bonus::Complain(const std::string& text) const {
  DebugX::ColorMessage("the bonus thief " + GetGameObject().Name() + " " + text, DebugX::ErrorColor);
}

}  // namespace Game::Bonus
