/*
 * Turns a body with one tween at a time, held in _rotateTweener. LookAt and ResetRotation each
 * kill the running turn before starting their own, and callers continue their work in the
 * completion callback. _oldRotation serves as a flag that a LookAt has happened since Init; its
 * stored angles are not used for the way back.
 */
#include "game/mechanics/bonus/GlideMoveModule.h"

#include "game/common/DebugX.h"

namespace Game::Bonus {

void GlideMoveModule::Init(Engine::Transform* selfTransform) {
  transform = selfTransform;
  _oldRotation.reset();
  if (!selfTransform)
    DebugX::ColorMessage("the bonus thief has no body to turn (Player_Bonus.visualTransform)", DebugX::ErrorColor);
}

void GlideMoveModule::KillTurn() { Engine::KillIfAlive(_rotateTweener); }

void GlideMoveModule::KeepYaw(Engine::Transform& body) {
  // Local angles of (10, 90, 5) become (0, 90, 0), so the body stays upright while it turns.
  Engine::Vector3 euler = body.LocalEulerAngles();
  body.SetLocalEulerAngles({0, euler.y, 0});
}

void GlideMoveModule::LookAt(Engine::Transform* target, std::function<void()> OnEndRotate) {
  Engine::Transform* body = transform.Get();
  if (!body || !target) {
    // Nothing to turn or nothing to turn to: the hit still goes on.
    if (OnEndRotate) OnEndRotate();
    return;
  }
  if (!_oldRotation) _oldRotation = body->LocalEulerAngles();
  KillTurn();
  Engine::Ref<Engine::Transform> self = body;
  // BySpeed makes lookAtSpeed a rate instead of a duration: at the default 10, a 90 degree turn
  // takes 9 seconds. The target's position is read once here, so a target that moves later is not
  // followed.
  _rotateTweener = Engine::TurnToward(*body, target->Position(), lookAtSpeed, Engine::AxisConstraint::Y)
                       .BySpeed()
                       .WithEase(Engine::Ease::Linear)
                       .WhenUpdated([self] {
                         if (Engine::Transform* t = self.Get()) KeepYaw(*t);
                       })
                       .WhenCompleted([OnEndRotate] {
                         if (OnEndRotate) OnEndRotate();
                       });
}

void GlideMoveModule::ResetRotation(std::function<void()> OnEndRotate) {
  Engine::Transform* body = transform.Get();
  if (!body || !_oldRotation) return;
  KillTurn();
  // Rest is zero local rotation, meaning aligned with the parent, whatever the angles were before
  // the first LookAt.
  _rotateTweener = Engine::LocalRotateTo(*body, Engine::Vector3::Zero(), lookAtSpeed, Engine::RotateMode::Fast)
                       .BySpeed()
                       .WithEase(Engine::Ease::Linear)
                       .WhenCompleted([OnEndRotate] {
                         if (OnEndRotate) OnEndRotate();
                       });
}

}  // namespace Game::Bonus
