#pragma once
// ExplosionPulse: `delay` seconds of physics steps after it is enabled,
// applies one explosion force at its object's position to every body whose
// collider lies within `radius` (Rigidbody::AddExplosionForce, each body
// once), and logs "explosion". For playgrounds and tests.
#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

class ExplosionPulse : public Component {
 public:
  float delay = 1.0f;
  float force = 10.0f;
  float radius = 5.0f;
  float upwardsModifier = 0.0f;
  ForceMode mode = ForceMode::Impulse;

  bool HasGoneOff() const { return done_; }
  void OnEnabled() override;
  void OnPhysicsStep() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void GoOff();
  float elapsed_ = 0;
  bool done_ = false;
};

}  // namespace Engine
