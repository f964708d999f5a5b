#pragma once
// RotatablePhysicMove: steers a rigid body by turning it about the vertical
// axis with drags and pushing it forward every physics step.
//   - While a drag lasts, each drag step's value (clamped to the steering
//     limits, degrees) becomes the heading the body turns to over
//     `rotateEase` seconds: the heading follows the latest step, it is not a
//     running sum. When the drag ends the body turns back to heading 0 over
//     one second.
//   - Between AllowMove and DenyMove, every physics step sets the body's
//     velocity to its forward axis x clamp(speed + acceleration x 0.2, 0.5,
//     maxMoveSpeed), unless it already moves at maxMoveSpeed or faster.
// The module subscribes to the handler, and its tweens call into it, with the
// body as the lifetime key: keep it (the component holding it) alive as long
// as the body, or destroy both together.
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace Game::Player::Module {

class ControlHandler;

class RotatablePhysicMove {
 public:
  // Seconds of the turn back to the default heading.
  static constexpr float kCorrectTime = 1.0f;

  // Authoring data.
  float rotateEase = 0.5f;           // seconds of a steering turn
  float maxMoveSpeed = 10;           // speed cap, units per second
  float acceleration = 5;            // speed gain per physics step, times 0.2
  float LeftEdgeAngleTurn = -45;     // most negative steering angle, degrees
  float RightEdgeAngleTurn = 45;     // most positive steering angle, degrees

  // Tween handles (set by Init and the operations; read them, do not replace them).
  Engine::Tween RotateTweener;   // the steering turn, kept alive and reused
  Engine::Tween CorrectTweener;  // the turn back to the default heading

  void Init(Engine::Rigidbody& playerRigidbody, ControlHandler& controlHandler);
  void StartControl();
  void OnControl(float direction);
  void StopControl();
  void CorrectRotation();
  void AllowMove();
  void DenyMove();
  void MoveMethod();
  // Nothing to create: the module needs only what Init gives it.
  void AutoCreate(Engine::Transform& ownerTransform) { (void)ownerTransform; }

  const Engine::Sequence& MoveSequence() const { return _moveSequence; }
  float DynamicLeftEdgeAngleTurn() const { return _dynamicLeftEdgeAngleTurn; }
  float DynamicRightEdgeAngleTurn() const { return _dynamicRightEdgeAngleTurn; }

  void VisitFields(Engine::FieldVisitor& v);

 private:
  Engine::Ref<Engine::Rigidbody> _playerRigidbody;
  Engine::Ref<Engine::Transform> _playerTransform;
  Engine::Sequence _moveSequence;  // the forward push loop
  float _dynamicLeftEdgeAngleTurn = -45;
  float _dynamicRightEdgeAngleTurn = 45;
  float _defaulfLookDirection = 0;  // heading to return to, degrees
};

}  // namespace Game::Player::Module
