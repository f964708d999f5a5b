#pragma once
// GlideMoveModule: turns the bonus thief's body (its yaw only) toward a
// target and back to rest, at lookAtSpeed degrees per second.
//   LookAt         turns toward the target; the first turn after Init marks
//                  that the body has left its rest rotation
//   ResetRotation  turns back to zero local rotation, only after a LookAt;
//                  without one nothing happens and the callback never runs
// A new turn kills the one in progress (its callback does not run).
#include <functional>
#include <optional>

#include "engine/core/Reflection.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tweens.h"

namespace Game::Bonus {

class GlideMoveModule {
 public:
  // Authoring data.
  float lookAtSpeed = 10;  // degrees per second

  void Init(Engine::Transform* selfTransform);
  void LookAt(Engine::Transform* target, std::function<void()> OnEndRotate = {});
  void ResetRotation(std::function<void()> OnEndRotate = {});

  Engine::Transform* Body() const { return transform.Get(); }
  bool HasTurned() const { return _oldRotation.has_value(); }

  void VisitFields(Engine::FieldVisitor& v) { v.Field("lookAtSpeed", lookAtSpeed); }

 private:
  // Keeps only the yaw of the body's local rotation.
  static void KeepYaw(Engine::Transform& body);
  void KillTurn();

  Engine::Ref<Engine::Transform> transform;
  Engine::TweenHandle _rotateTweener;
  std::optional<Engine::Vector3> _oldRotation;
};

}  // namespace Game::Bonus
