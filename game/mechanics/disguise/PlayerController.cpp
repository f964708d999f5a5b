/*
 * Connects the thief's modules through events, so that each one can work without knowing the
 * others. Init links the modules to each other and to this controller; StageEnter adds the events
 * of the stage just entered. From then on a picker choice, a watcher or a trigger calls a handler
 * here, which moves, animates and, at the end of the level, raises OnLevelComplete. Several
 * handlers depend on stopping the walk before playing an animation, because the stop itself asks
 * for the idle one.
 */
#include "game/mechanics/disguise/PlayerController.h"

#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/tween/Tweens.h"
#include "game/common/DebugX.h"

namespace Game::Player {

using Game::Disguise::PlayerStatus;
using Game::Disguise::StageHandler;
using Game::Watchers::TypeCreature;

void PlayerController::VisitFields(Engine::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("startPosition", startPosition);
  v.Field("basePlayerPosition", basePlayerPosition);
  v.Field("triggerModule", triggerModule);
  v.Field("moveModule", moveModule);
  v.Field("castModule", castModule);
  v.Field("rigModule", rigModule);
  v.Field("playerDataHandler", playerDataHandler);
  v.Field("visualModule", visualModule);
  v.Field("virtualCameraModule", virtualCameraModule);
  v.Field("kickTime", kickTime);
  v.Field("transformationTap", transformationTap);
  v.Field("deadTap", deadTap);
}

// A missing part is logged and the others are still linked: a thief without visuals can walk and
// finish, but one without triggers meets no stage.
void PlayerController::Init() {
  VisualModule* visual = visualModule.Get();
  TriggerModule* triggers = triggerModule.Get();
  PlayerHandler* handler = playerDataHandler.Get();
  if (!visual) Complain("has no visual module (PlayerController.visualModule): no forms, no animations");
  if (!triggers) Complain("has no trigger module (PlayerController.triggerModule): it meets no stage, zone or finish");
  if (!handler) Complain("has no player handler (PlayerController.playerDataHandler): watchers cannot judge it");

  if (visual) {
    // OnStartMove fires before the agent's start delay, so the walk animation is asked for some
    // frames before the thief sets off. A Move while already walking does not ask for it again.
    moveModule.OnStartMove.Subscribe(visual, &VisualModule::WalkAnimation);
    moveModule.OnStopMove.Subscribe(visual, &VisualModule::IdleAnimation);
  }
  if (triggers) {
    triggers->OnStageEnter.Subscribe(this, &PlayerController::StageEnter);
    triggers->OnStageExit.Subscribe(this, &PlayerController::StageExit);
    triggers->OnEnterSpeedUp.Subscribe(this, &PlayerController::SpeedUpEnter);
    triggers->OnExitSpeedUp.Subscribe(this, &PlayerController::SpeedUpExit);
  }
  // The handler stores the new form and passes the change on to the watchers through OnSetStatus.
  if (visual && handler) visual->OnChangeVisualState.Subscribe(handler, &PlayerHandler::SetPlayerStatus);
  moveModule.Init(this);
  if (triggers) triggers->OnFinish.Subscribe(this, &PlayerController::EnterFinish);
  if (handler) {
    handler->Init();
    handler->OnDeath.Subscribe(this, &PlayerController::Dead);
    handler->OnKillEnemy.Subscribe(this, &PlayerController::Kill);
  }
}

void PlayerController::StartGame() { moveModule.GoToStartPoint(); }

void PlayerController::StageEnter(StageHandler& stageHandler) {
  DebugX::ColorMessage("Stage enter!", Engine::Color::Green());
  if (Engine::Transform* next = stageHandler.NextStagePosition())
    moveModule.SetTarget(next);
  else
    Complain("entered a stage without a next position (Stage.nextStagePosition): it keeps its old target");
  // SetTarget alone does not redirect an agent already under way; Move starts the routine that
  // reads the new target's position.
  moveModule.Move();
  // These events belong to the stage, so the links are made for each stage entered.
  stageHandler.OnSelectVisual.Subscribe(this, &PlayerController::ChangeVisualIndex);
  stageHandler.OnFoundPlayer.Subscribe(this, &PlayerController::FoundedPlayer);
  stageHandler.OnFailStage.Subscribe(this, &PlayerController::FailStage);
  // After the controller's: a choice first stops or walks the thief, then shows the form.
  if (VisualModule* visual = visualModule.Get()) visual->InitStageVisuals(stageHandler);
}

void PlayerController::StageExit(StageHandler& stageHandler) {
  // The stage ends before the handler drops its status listeners, so a status change made while it
  // ends would still reach them.
  stageHandler.EndStage();
  if (PlayerHandler* handler = playerDataHandler.Get()) handler->StageExit();
}

void PlayerController::ChangeVisualIndex(int32_t currentStateIndex) {
  // Any index other than -1, 0 included, means a disguise.
  if (currentStateIndex == -1) {
    moveModule.Move();
    virtualCameraModule.SetMovePlayerVC();
  } else {
    moveModule.StopMove();
    virtualCameraModule.SetTransformedPlayerVC();
  }
  transformationTap.Tap();
}

// Being found only halts the thief; the loss itself comes later, through FailStage or Dead.
void PlayerController::FoundedPlayer(TypeCreature) { moveModule.StopMove(); }

void PlayerController::FailStage(TypeCreature typeCreature) {
  // A guard or a dog comes to strike; its strike arrives as Dead.
  if (typeCreature != TypeCreature::Camera) return;
  if (VisualModule* visual = visualModule.Get()) visual->HandUpAnimation();
  // A camera has no strike to wait for, so the loss is declared here. For other watchers the early
  // return leaves that to Dead, which keeps one catch from being reported twice.
  OnLevelComplete.Invoke(false);
}

void PlayerController::Dead() {
  if (VisualModule* visual = visualModule.Get()) visual->DeathAnimation();
  // Whatever disguise was worn, watchers that judge the thief again now read a visible human.
  if (PlayerHandler* handler = playerDataHandler.Get()) handler->SetPlayerStatus(PlayerStatus::Visible, true);
  deadTap.Tap();
  OnLevelComplete.Invoke(false);
}

void PlayerController::Kill(Game::Watchers::Enemy* enemy) {
  if (!enemy) {
    Complain("was told it put out of action a watcher that is gone");
    return;
  }
  VisualModule* visual = visualModule.Get();
  switch (enemy->TypeCreature()) {
    case TypeCreature::Dog:
      // The stop comes first because it raises OnStopMove, which plays idle; the throw asked for
      // afterwards is then not replaced by it. The guard's case below keeps the same order.
      moveModule.StopMove();
      if (visual) visual->ThrowAnimation();
      castModule.ThrowBone(enemy->ObjectForCatch(), enemy->ObjectAim());
      rigModule.LookAt(&enemy->GetTransform());
      MoveWithDelay();
      break;
    case TypeCreature::People:
      moveModule.StopMove();
      if (visual) visual->HitAnimation();
      rigModule.LookAt(&enemy->GetTransform());
      MoveWithDelay();
      break;
    case TypeCreature::Camera:
      break;  // switched off in passing: the thief walks on
  }
  // Reached for a camera too. The stage ends at once, without waiting for the kickTime pause.
  TriggerModule* triggers = triggerModule.Get();
  if (StageHandler* stage = triggers ? triggers->CurrentStage() : nullptr)
    stage->EndStage();
  else
    Complain("put " + enemy->GetGameObject().Name() + " out of action outside any stage: no stage to end");
}

void PlayerController::MoveWithDelay() {
  // The reference is checked again when the delay ends, since the thief may be gone by then.
  Engine::Ref<PlayerController> self = this;
  Engine::Tweens().NewSequence().OwnedBy(*this).Wait(kickTime).ThenCall([self] {
    PlayerController* thief = self.Get();
    if (!thief) return;
    // Walks toward whatever target the module holds at this moment, normally the one set on
    // entering the stage. The look-at is held until now, so the thief faces the watcher through
    // the whole pause.
    thief->moveModule.Move();
    thief->rigModule.ResetLookAt();
  });
}

// The idle link removed here is made again by Init at the next spawn.
void PlayerController::EnterFinish() {
  VisualModule* visual = visualModule.Get();
  // This stop is the finish, not a pause: no "idle" on top of the dance.
  if (visual) moveModule.OnStopMove.Unsubscribe(visual, &VisualModule::IdleAnimation);
  moveModule.StopMove();
  if (visual) visual->DanceAnimation();
  OnLevelComplete.Invoke(true);
}

void PlayerController::SpeedUpEnter(SpeedUpTrigger& speedUpTrigger) {
  // The speed must be saved before SetSpeed replaces it. Entering at 10 a zone of 15 stores 10 and
  // multiplies turning by 1.5; when 10 comes back on exit, turning is multiplied by 10 / 15 and
  // returns to its former rate.
  speedUpTrigger.SetOldSpeed(moveModule.CurrentSpeed());
  moveModule.SetSpeed(speedUpTrigger.NewSpeed());
}

void PlayerController::SpeedUpExit(float oldSpeed) {
  std::ostringstream text;
  text << oldSpeed;
  Engine::Log::Info(text.str());
  moveModule.SetSpeed(oldSpeed);
}

// OnLevelComplete keeps its listeners, because the mechanic subscribes to it only in OnAwake. The
// handler comes last, since its status is read from the human visual after the visuals have been
// cleared.
void PlayerController::ClearPlayer() {
  Engine::Transform* root = basePlayerPosition.Get();
  Engine::Transform* start = startPosition.Get();
  if (root && start)
    root->SetPositionAndRotation(start->Position(), start->Rotation());
  else
    Complain("has no start pose (PlayerController.startPosition / basePlayerPosition): it stays where it is");
  if (TriggerModule* triggers = triggerModule.Get()) triggers->Clear();
  // A knock-out just before the unload leaves the look-at target under the
  // watcher, which goes with the level.
  rigModule.Clear();
  VisualModule* visual = visualModule.Get();
  if (visual) visual->Clear();
  if (PlayerHandler* handler = playerDataHandler.Get()) {
    handler->Clear();
    // The visuals are back to the human body; so is what the watchers of the
    // next level read (a camera's catch leaves the disguise's status behind).
    // Nobody listens any more, so this reaches no one.
    handler->SetPlayerStatus(visual ? visual->baseHumanVisual.TransformationChangedStatus() : PlayerStatus::Visible,
                             true);
  }
}

void PlayerController::Complain(const std::string& text) const {
  DebugX::ColorMessage("the thief " + GetGameObject().Name() + " " + text, DebugX::ErrorColor);
}

}  // namespace Game::Player
