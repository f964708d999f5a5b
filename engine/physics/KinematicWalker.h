#pragma once
// KinematicWalker: moves its object in a straight line to `target` (world
// space) at `speed` m/s, one physics step at a time, then stops. Give the
// object a kinematic Rigidbody and it pushes and triggers what it passes.
// For playgrounds and tests.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace Engine {

class KinematicWalker : public Component {
 public:
  Vector3 target;
  float speed = 1.0f;

  bool Arrived() const;
  void OnPhysicsStep() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace Engine
