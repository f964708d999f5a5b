#pragma once
// Ragdoll: the rigid bodies of a rig (every Rigidbody under this object,
// itself included). While not simulated the bodies are kinematic and follow
// the animated pose; SetSimulated(true) hands them all to the simulation in
// the same step, each from its current pose and the velocity it was
// following with, so the rig goes limp without a jump. SetSimulated(false)
// makes them follow the animation again.
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

class Rigidbody;

class Ragdoll : public Component {
 public:
  // Authoring: whether the rig starts simulated.
  bool simulated = false;

  bool IsSimulated() const { return simulated; }
  void SetSimulated(bool on);
  // True when every simulated body is asleep or moves slower than
  // `speed` m/s and turns slower than `angularSpeed` rad/s.
  bool IsAtRest(float speed = 0.05f, float angularSpeed = 0.1f) const;
  std::vector<Rigidbody*> Bodies() const;

  void OnCreated() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace Engine
