/*
 * Turns a rigid body with drags and pushes it along its own forward axis, so its heading sets its
 * course. A drag runs through StartControl, OnControl and StopControl: its start kills the turn
 * back, its steps restart RotateTweener, and its end pauses that and begins CorrectTweener, so the
 * two do not fight over the rotation. Separately, AllowMove loops MoveMethod. Init comes first, as
 * it supplies the body and the steering tween.
 */
#include "game/controls/RotatablePhysicMove.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidbodyTweens.h"
#include "engine/tween/TransformTweens.h"
#include "game/controls/ControlHandler.h"

namespace Game::Player::Module {

using Engine::Vector3;

void RotatablePhysicMove::VisitFields(Engine::FieldVisitor& v) {
  v.Field("rotateEase", rotateEase);
  v.Field("maxMoveSpeed", maxMoveSpeed);
  v.Field("acceleration", acceleration);
  v.Field("LeftEdgeAngleTurn", LeftEdgeAngleTurn);
  v.Field("RightEdgeAngleTurn", RightEdgeAngleTurn);
}

void RotatablePhysicMove::Init(Engine::Rigidbody& playerRigidbody, ControlHandler& controlHandler) {
  _playerRigidbody = &playerRigidbody;
  _playerTransform = &playerRigidbody.GetTransform();
  _dynamicLeftEdgeAngleTurn = LeftEdgeAngleTurn;
  _dynamicRightEdgeAngleTurn = RightEdgeAngleTurn;
  if (_dynamicLeftEdgeAngleTurn > _dynamicRightEdgeAngleTurn) {
    Engine::Log::Error("RotatablePhysicMove: LeftEdgeAngleTurn is above RightEdgeAngleTurn; the two are swapped");
    // std::clamp in OnControl needs its lower bound first. Only the working copies are swapped;
    // the authored fields keep their values.
    std::swap(_dynamicLeftEdgeAngleTurn, _dynamicRightEdgeAngleTurn);
  }
  controlHandler.OnBeginControl.Subscribe(this, &RotatablePhysicMove::StartControl, &playerRigidbody);
  controlHandler.OnControl.Subscribe(this, &RotatablePhysicMove::OnControl, &playerRigidbody);
  controlHandler.OnEndControl.Subscribe(this, &RotatablePhysicMove::StopControl, &playerRigidbody);

  Engine::KillIfAlive(RotateTweener);
  RotateTweener = Engine::RotateTo(playerRigidbody, Vector3::Zero(), rotateEase, Engine::RotateMode::Fast)
                       .AutoKill(false);
  RotateTweener.Pause();
}

void RotatablePhysicMove::StartControl() { Engine::KillIfAlive(CorrectTweener); }

void RotatablePhysicMove::OnControl(float direction) {
  // The step's delta is used directly as degrees: with limits of -45 and 45, a step of 60 turns to
  // 45 and a following step of -10 turns to -10.
  direction = std::clamp(direction, _dynamicLeftEdgeAngleTurn, _dynamicRightEdgeAngleTurn);
  RotateTweener.Retarget(Vector3(0, direction, 0), true);
  RotateTweener.Restart();
}

void RotatablePhysicMove::StopControl() {
  RotateTweener.Pause();
  CorrectRotation();
}

void RotatablePhysicMove::CorrectRotation() {
  RotateTweener.Pause();
  Engine::Transform* t = _playerTransform.Get();
  if (!t) return;
  Vector3 now = t->EulerAngles();
  // One turn back at a time: a second end of control replaces the first.
  Engine::KillIfAlive(CorrectTweener);
  // Only the heading changes; the present x and z angles are passed back in as targets.
  CorrectTweener = Engine::RotateTo(*t, Vector3(now.x, _defaulfLookDirection, now.z), kCorrectTime);
}

void RotatablePhysicMove::AllowMove() {
  // A paused sequence is resumed, since building a second one would push the body twice per step.
  if (_moveSequence.IsAlive()) {
    _moveSequence.Play();
    return;
  }
  Engine::Rigidbody* body = _playerRigidbody.Get();
  if (!body) {
    Engine::Log::Error("RotatablePhysicMove: AllowMove before Init (no rigid body to push)");
    return;
  }
  _moveSequence = Engine::Tweens().NewSequence();
  _moveSequence.Wait(Engine::Time::FixedDeltaTime())
      .ThenCall([this] { MoveMethod(); })
      .WithLoops(Engine::kEndlessLoops)
      .InPass(Engine::TweenPass::Fixed)
      .OwnedBy(*body);
}

void RotatablePhysicMove::DenyMove() { _moveSequence.Pause(); }

void RotatablePhysicMove::MoveMethod() {
  Engine::Rigidbody* body = _playerRigidbody.Get();
  Engine::Transform* t = _playerTransform.Get();
  if (!body || !t) return;
  const float v = body->Velocity().Magnitude();
  if (v >= maxMoveSpeed) return;
  // With acceleration 5 each call adds 1 unit per second: from rest 1, then 2, up to maxMoveSpeed.
  // The lower bound of 0.5 gets the body moving even at zero acceleration, and the max keeps the
  // bounds in order when maxMoveSpeed is below 0.5.
  const float s = std::clamp(v + acceleration * 0.2f, 0.5f, std::max(0.5f, maxMoveSpeed));
  body->SetVelocity(t->Forward() * s);
}

}  // namespace Game::Player::Module
