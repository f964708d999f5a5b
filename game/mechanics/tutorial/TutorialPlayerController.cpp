/*
 * Moves one tutorial character from the skin choice to the finish by steering a single kept tween,
 * _moveTween. During the choice, Select replaces that tween with walks to and from the spot. Once
 * the skin is applied, Init connects the trigger contacts and StartGame leads to StartWalking,
 * which puts the long forward walk in its place. From then on stage steps, speed zones and the
 * finish pause, resume or rescale that walk rather than start another. Delayed calls back into the
 * character hold a Ref and do nothing once it is gone.
 */
#include "game/mechanics/tutorial/TutorialPlayerController.h"

#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/common/DebugX.h"
#include "game/common/Extansions.h"
#include "game/mechanics/tutorial/TutorialStage.h"

namespace Game::Tutorial {
namespace {
// The walk ends after this distance even if no finish is met, so the finish must lie within 50
// units of where the walk starts. At speed 5 it takes 50 / 5 = 10 seconds, pauses aside.
constexpr Engine::Vector3 kWalk{0, 0, 50};  // the tutorial walk, along world forward
constexpr float kCentreDriftTime = 1.5f;    // seconds to drift onto x = 0
}  // namespace

void TutorialPlayerController::VisitFields(Engine::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("triggerModule", triggerModule);
  v.Field("selectedPosition", selectedPosition);
  v.Field("selectedAnimationSpeed", selectedAnimationSpeed);
  v.Field("deselectedDelay", deselectedDelay);
  v.Field("speed", speed);
  v.Field("selfAnimator", selfAnimator);
  v.Field("particlesOnChangeVisualState", particlesOnChangeVisualState);
  v.Field("mainVisualObject", mainVisualObject);
  v.Field("transformationVisualObject", transformationVisualObject);
  v.Field("virtualCamera", virtualCamera);
  v.Field("firstCamera", firstCamera);
  v.Field("endDollyPosition", endDollyPosition);
  v.Field("endDollytime", endDollytime);
  v.Field("startGameTime", startGameTime);
  v.Field("baseRigTarget", baseRigTarget);
  v.Field("angleRotation", angleRotation);
  v.Field("rotateDuration", rotateDuration);
  v.Field("hitTime", hitTime);
  v.Field("hitDelay", hitDelay);
  v.Field("transformationTap", transformationTap);
}

// Select(false) walks back to the position stored here, so this has to run before the first
// choice.
void TutorialPlayerController::OnCreated() {
  _startPosition = GetTransform().Position();
  _currentSpeed = speed;
  // The negated test also catches NaN, which `speed <= 0` would let through. The value is
  // reported, not corrected.
  if (!(speed > 0)) Complain("has speed " + std::to_string(speed) + ": it must be positive, or the character never walks");
}

void TutorialPlayerController::Select(bool select) {
  Engine::Vector3 target = _startPosition;
  if (select) {
    if (Engine::Transform* spot = selectedPosition.Get())
      target = spot->Position();
    else
      Complain("has no selection spot (TutorialPlayerController.selectedPosition): it stays where it stood");
  }
  // The pending walk ends at once where it was going, with its "idle".
  Engine::KillIfAlive(_moveTween, true);
  Engine::Ref<TutorialPlayerController> self = this;
  // The sign tells the animator the direction: with the default of 2 it gets 2 on the way out and
  // -2 on the way back.
  const float animationSpeed = select ? selectedAnimationSpeed : -selectedAnimationSpeed;
  // BySpeed below makes the last argument units per second instead of seconds: 10 units at speed 5
  // take 2 seconds.
  _moveTween = Engine::MoveTo(GetTransform(), target, speed);
  _moveTween.BySpeed()
      .WithEase(Engine::Ease::Linear)
      .InPass(Engine::TweenPass::Fixed)
      .WithDelay(select ? 0 : deselectedDelay)
      .OwnedBy(*this)
      .WhenStarted([self, animationSpeed] {
        if (TutorialPlayerController* c = self.Get()) {
          c->SetAnimatorSpeed(animationSpeed);
          c->Trigger("moveForward");
        }
      })
      .WhenCompleted([self] {
        if (TutorialPlayerController* c = self.Get()) c->Trigger("idle");
      });
}

// The mechanic calls this on the chosen character alone and ahead of StartGame, so the handlers
// are in place before the walk makes its first contact.
void TutorialPlayerController::Init() {
  TutorialTriggerModule* triggers = triggerModule.Get();
  if (!triggers) {
    Complain("has no trigger module (TutorialPlayerController.triggerModule): it meets no stage, zone or finish");
    return;
  }
  triggers->OnFinish.Subscribe(this, &TutorialPlayerController::EnterFinish);
  triggers->OnStageEnter.Subscribe(this, &TutorialPlayerController::StageEnter);
  triggers->OnEnterSpeedUp.Subscribe(this, &TutorialPlayerController::SpeedUpEnter);
  triggers->OnExitSpeedUp.Subscribe(this, &TutorialPlayerController::SpeedUpExit);
}

// The camera flight and this wait start together and do not wait for each other: startGameTime
// decides when the walk begins, endDollytime when the walking camera takes over.
void TutorialPlayerController::StartGame() {
  FlyCameraIn();
  Engine::Ref<TutorialPlayerController> self = this;
  Engine::Tweens().NewSequence().OwnedBy(*this).Wait(startGameTime).ThenCall([self] {
    if (TutorialPlayerController* c = self.Get()) c->StartWalking();
  });
}

void TutorialPlayerController::FlyCameraIn() {
  Engine::VirtualCamera* dolly = firstCamera.Get();
  if (!dolly) {
    Complain("has no first camera (TutorialPlayerController.firstCamera): the walking camera takes over at once");
    if (Engine::VirtualCamera* walking = virtualCamera.Get()) walking->SetEnabled(true);
    return;
  }
  // The tween uses both cameras on later frames, when either may be gone, so it captures Refs and
  // tests them at each use.
  Engine::Ref<Engine::VirtualCamera> camera = dolly;
  Engine::Ref<Engine::VirtualCamera> walking = virtualCamera;
  Engine::Tweens()
      .Float([camera] { return camera ? camera->pathPosition : 0.0f; },
             [camera](float value) {
               if (camera) camera->pathPosition = value;
             },
             endDollyPosition, endDollytime)
      .BoundTo(*dolly)
      .WhenCompleted([walking] {
        if (walking) walking->SetEnabled(true);
      });
}

void TutorialPlayerController::StartWalking() {
  // The skin choice left this parameter at plus or minus selectedAnimationSpeed; the walk needs
  // the plain pace.
  SetAnimatorSpeed(1);
  // A selection walk still under way has to go first: it would keep pulling the transform to its
  // spot, and _moveTween would no longer reach it.
  Engine::KillIfAlive(_moveTween);
  Engine::Transform& self = GetTransform();
  // This move and the sideways one below are both relative, so they add up on one transform: from
  // x = 2 the drift adds -2 within 1.5 seconds while z grows towards 50 more.
  _moveTween = Engine::BlendMoveBy(self, kWalk, speed);
  _moveTween.BySpeed().WithEase(Engine::Ease::Linear).InPass(Engine::TweenPass::Fixed);
  // A speed zone may have been entered between Init and this point, so the new tween has to take
  // over the speed in force.
  UpdateTimeScale();
  // Onto the centre line while walking; not kept, no speed zone changes it.
  Engine::BlendMoveBy(self, {-self.Position().x, 0, 0}, kCentreDriftTime)
      .WithEase(Engine::Ease::Linear)
      .InPass(Engine::TweenPass::Fixed);
  Walk();
}

// Resumes the kept tween, so after a pause the character covers what is left of the 50 units, not
// a fresh 50.
void TutorialPlayerController::Walk() {
  _moveTween.Play();
  Trigger("walk");
}

void TutorialPlayerController::Idle() {
  _moveTween.Pause();
  Trigger("idle");
}

void TutorialPlayerController::Hit() { Trigger("hit"); }

void TutorialPlayerController::StageEnter(TutorialStage& stage) {
  stage.OnProccessStep.Subscribe(this, &TutorialPlayerController::SetProccessStep);
}

// Step 3 asks nothing of the character: it stays in its object form while the stage waits for the
// tap.
void TutorialPlayerController::SetProccessStep(int step) {
  switch (step) {
    case 1:
      _moveTween.Pause();
      // Pausing the tween stops the movement but not the animation, so the animator is brought to
      // a halt as well.
      SetAnimatorSpeed(0);
      break;
    case 2:
      ChangeVisual(false);
      break;
    case 4:
      ChangeVisual(true);
      // Lifts the 0 set by step 1, before WalkAtFinish fires its triggers.
      SetAnimatorSpeed(1);
      WalkAtFinish();
      break;
    default:
      break;
  }
}

// Switches the two models in opposite directions: false hides the human and shows the object, true
// does the reverse. Either one may be missing without affecting the other.
void TutorialPlayerController::ChangeVisual(bool toHuman) {
  transformationTap.Tap();
  Extansions::SafePlay(particlesOnChangeVisualState.Get());
  if (Engine::GameObject* human = mainVisualObject.Get()) human->SetActive(toHuman);
  if (Engine::GameObject* object = transformationVisualObject.Get()) object->SetActive(!toHuman);
}

// With hitDelay 0.5, rotateDuration 0.3 and hitTime 1, the character walks at 0, stops and turns
// at 0.5, hits at 0.8, turns back at 1.8 and walks on at 2.1 seconds.
void TutorialPlayerController::WalkAtFinish() {
  Engine::Ref<TutorialPlayerController> self = this;
  // Wraps a member function so that each step of the sequence looks the character up again when it
  // is due.
  auto call = [self](void (TutorialPlayerController::*step)()) {
    return [self, step] {
      if (TutorialPlayerController* c = self.Get()) (c->*step)();
    };
  };
  Engine::Tweens()
      .NewSequence()
      .OwnedBy(*this)
      .ThenCall(call(&TutorialPlayerController::Walk))
      .Wait(hitDelay)
      .ThenCall(call(&TutorialPlayerController::Idle))
      .ThenCall(call(&TutorialPlayerController::RatateAtEnemy))
      .Wait(rotateDuration)
      .ThenCall(call(&TutorialPlayerController::Hit))
      .Wait(hitTime)
      .ThenCall(call(&TutorialPlayerController::ResetRotation))
      .Wait(rotateDuration)
      .ThenCall(call(&TutorialPlayerController::Walk));
}

void TutorialPlayerController::RatateAtEnemy() { Rotate(angleRotation); }

void TutorialPlayerController::ResetRotation() { Rotate(0); }

// The angle is an absolute local one, so ResetRotation brings the rig to 0, not to whatever it had
// before. The turn lasts as long as WalkAtFinish waits before its next call.
void TutorialPlayerController::Rotate(float angle) {
  Engine::Transform* rig = baseRigTarget.Get();
  if (!rig) {
    Complain("has no rig target (TutorialPlayerController.baseRigTarget): it does not turn");
    return;
  }
  Engine::LocalRotateTo(*rig, {0, angle, 0}, rotateDuration).WithEase(Engine::Ease::Linear);
}

void TutorialPlayerController::EnterFinish() {
  // The walk may still have distance left, so without the pause the character would slide on while
  // dancing.
  _moveTween.Pause();
  Trigger("dance");
  OnLevelComplete.Invoke(true);
}

void TutorialPlayerController::SpeedUpEnter(Game::Player::SpeedUpTrigger& zone) {
  // Stored before the check, so a zone whose speed is refused still holds the speed in force, and
  // leaving it changes nothing.
  zone.SetOldSpeed(_currentSpeed);
  if (!(zone.NewSpeed() > 0)) {
    Complain("entered the speed zone " + zone.GetGameObject().Name() + " with no positive speed: speed kept");
    return;
  }
  _currentSpeed = zone.NewSpeed();
  UpdateTimeScale();
}

void TutorialPlayerController::SpeedUpExit(float oldSpeed) {
  std::ostringstream text;
  // The stream prints 5 as "5", where std::to_string would give "5.000000".
  text << oldSpeed;
  Engine::Log::Info(text.str());
  SetSpeed(oldSpeed);
}

void TutorialPlayerController::SetSpeed(float value) {
  _currentSpeed = value;
  UpdateTimeScale();
}

// With speed 5 and a current speed of 8 the scale is 1.6, and 5 * 1.6 = 8 units per second.
// Rescaling keeps the progress of the walk, so a zone needs no new tween. A speed of 0 or less is
// left out because the ratio would be meaningless.
void TutorialPlayerController::UpdateTimeScale() {
  // The walk is speed-based at `speed`: scaling its time gives _currentSpeed.
  if (speed > 0) _moveTween.WithTimeScale(_currentSpeed / speed);
}

void TutorialPlayerController::SetAnimatorSpeed(float value) {
  if (Engine::Animator* animator = selfAnimator.Get()) animator->SetFloat("Speed", value);
}

void TutorialPlayerController::Trigger(const char* name) { Extansions::SafeAnimatorTrigger(selfAnimator.Get(), name); }

void TutorialPlayerController::Complain(const std::string& text) const {
  DebugX::ColorMessage("the tutorial thief " + GetGameObject().Name() + " " + text, DebugX::ErrorColor);
}

}  // namespace Game::Tutorial
