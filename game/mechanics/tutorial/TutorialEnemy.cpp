/*
 * Moves the guard through its script by chaining timed callbacks. Step 2 starts a walk whose
 * completion calls MoveOut; that waits, then starts a second walk whose completion calls
 * EndMoveOut and sets _isOnPlace. Step 4 runs a separate delay that ends in Fall. The delayed
 * callbacks hold a Ref to the guard and do nothing once it is gone. If a walk has no destination,
 * the chain stops there and _isOnPlace is not set.
 */
#include "game/mechanics/tutorial/TutorialEnemy.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/common/DebugX.h"
#include "game/common/Extansions.h"
#include "game/mechanics/tutorial/TutorialStage.h"

namespace Game::Tutorial {
namespace {
constexpr float kTurnToTargetTime = 0.3f;  // seconds to face where it walks
}  // namespace

void TutorialEnemy::VisitFields(Engine::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("selfAnimator", selfAnimator);
  v.Field("ragdoll", ragdoll);
  v.Field("playerPosition", playerPosition);
  v.Field("timeToPlayer", timeToPlayer);
  v.Field("timeToStay", timeToStay);
  v.Field("endPosition", endPosition);
  v.Field("timeToAway", timeToAway);
  v.Field("baseRotateHead", baseRotateHead);
  v.Field("headAnimation", headAnimation);
  v.Field("stopRotateDuration", stopRotateDuration);
  v.Field("angleRotate", angleRotate);
  v.Field("enableRagdollDelay", enableRagdollDelay);
  v.Field("stars", stars);
  v.Field("deadTap", deadTap);
}

// Subscribes without removing an earlier handler, so call it once per stage; a second subscription
// would handle each step twice.
void TutorialEnemy::Init(TutorialStage& stage) { stage.OnProccessStep.Subscribe(this, &TutorialEnemy::SetProccessState); }

void TutorialEnemy::SetProccessState(int step) {
  Engine::Log::Info(std::string(23, ' ') + "proccessStep " + std::to_string(step));
  switch (step) {
    case 1:
      StopHeadRotate();
      if (Engine::Animator* animator = selfAnimator.Get()) animator->SetFloat("Speed", 0);
      break;
    case 2:
      LookForward();
      if (Engine::Animator* animator = selfAnimator.Get()) animator->SetFloat("Speed", 1);
      MoveTo(playerPosition.Get(), timeToPlayer, &TutorialEnemy::MoveOut);
      break;
    case 4:
      EnableRagdoll();
      break;
    // Other steps, 3 among them, ask nothing of the guard.
    default:
      break;
  }
}

void TutorialEnemy::StopHeadRotate() {
  // Switched off first, so that the clip no longer drives the head while the tween below turns it.
  if (Engine::ClipPlayer* looking = headAnimation.Get()) looking->SetEnabled(false);
  Engine::Transform* head = baseRotateHead.Get();
  if (!head) {
    Complain("has no head pivot (TutorialEnemy.baseRotateHead): its head does not turn");
    return;
  }
  // Turn away from the side the looking-around clip left the head on. The
  // flipped sign stays in the field.
  if (head->LocalEulerAngles().z > 0) angleRotate = -angleRotate;
  // With angleRotate 30 and the head at z 10, the sign flips and the head turns to -30; with the
  // head at z 0 it turns to 30.
  Engine::LocalRotateTo(*head, {0, 0, angleRotate}, stopRotateDuration);
}

void TutorialEnemy::LookForward() {
  if (Engine::Transform* head = baseRotateHead.Get()) Engine::LocalRotateTo(*head, {0, 0, 0}, stopRotateDuration);
}

void TutorialEnemy::MoveTo(Engine::Transform* position, float time, void (TutorialEnemy::*callback)()) {
  if (!position) {
    Complain("has no place to walk to (TutorialEnemy.playerPosition / endPosition): it stays where it is");
    return;
  }
  Engine::Transform& self = GetTransform();
  Engine::Vector3 target = position->Position();
  // Only x and z come from the marker: a guard at height 0 sent to a marker at (3, 1, 5) walks to
  // (3, 0, 5).
  target.y = self.Position().y;
  Engine::KillIfAlive(_moveTween);  // the old move's callback never runs
  // The turn is not waited for; it runs alongside the first 0.3 s of the walk.
  Engine::TurnToward(self, target, kTurnToTargetTime);
  Engine::Ref<TutorialEnemy> guard = this;
  _moveTween = Engine::MoveTo(self, target, time);
  _moveTween.WithEase(Engine::Ease::Linear)
      .InPass(Engine::TweenPass::Fixed)
      .OwnedBy(*this)
      .WhenCompleted([guard, callback] {
        if (TutorialEnemy* g = guard.Get()) (g->*callback)();
      });
  Trigger("walkInCircles");
}

void TutorialEnemy::MoveOut() {
  Trigger("idle");
  Engine::Ref<TutorialEnemy> guard = this;
  // The wait starts on arrival: with the default times it covers seconds 2 to 3 after step 2, and
  // the walk away ends at second 4. This sequence is not kept in _moveTween, so a new MoveTo does
  // not cancel a wait already running.
  Engine::Tweens().NewSequence().OwnedBy(*this).Wait(timeToStay).ThenCall([guard] {
    if (TutorialEnemy* g = guard.Get()) g->MoveTo(g->endPosition.Get(), g->timeToAway, &TutorialEnemy::EndMoveOut);
  });
}

void TutorialEnemy::EndMoveOut() {
  // Nothing in this class sets it back to false, so it stays true after the first full walk.
  _isOnPlace = true;
  Trigger("idle");
}

void TutorialEnemy::EnableRagdoll() {
  Engine::Ref<TutorialEnemy> guard = this;
  Engine::Tweens().NewSequence().OwnedBy(*this).Wait(enableRagdollDelay).ThenCall([guard] {
    if (TutorialEnemy* g = guard.Get()) g->Fall();
  });
}

void TutorialEnemy::Fall() {
  // The animator goes off before the bodies are released, since it would otherwise go on posing
  // the limbs that physics is to move.
  if (Engine::Animator* animator = selfAnimator.Get()) animator->SetEnabled(false);
  deadTap.Tap();
  // The limbs' colliders ship switched off (standing in the stage's volume,
  // they would cost a collision test each a physics step): on as they fall.
  for (const Engine::Ref<Engine::Rigidbody>& body : ragdoll)
    if (Engine::Rigidbody* b = body.Get()) {
      for (Engine::Collider* collider : b->GetGameObject().GetComponents<Engine::Collider>()) collider->SetEnabled(true);
      // Released only after its colliders are on, so the body does not start to fall without them.
      b->SetKinematic(false);
    }
  if (Engine::GameObject* shown = stars.Get()) shown->SetActive(true);
}

void TutorialEnemy::Trigger(const char* name) { Extansions::SafeAnimatorTrigger(selfAnimator.Get(), name); }

void TutorialEnemy::Complain(const std::string& text) const {
  DebugX::ColorMessage("the tutorial guard " + GetGameObject().Name() + " " + text, DebugX::ErrorColor);
}

}  // namespace Game::Tutorial
