/*
 * Counts physics steps after being enabled, then pushes each nearby body once and stays idle until
 * enabled again.
 */
#include "engine/physics/ExplosionPulse.h"

#include <algorithm>

#include "engine/assets/FieldErrorSink.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

void ExplosionPulse::OnEnabled() {
  // Resetting both fields here rearms the pulse, so disabling and enabling it restarts the full
  // delay.
  elapsed_ = 0;
  done_ = false;
}

void ExplosionPulse::OnPhysicsStep() {
  if (done_) return;
  elapsed_ += Time::FixedDeltaTime();
  // Half a step of slack, so a delay of whole steps is not lost to rounding.
  if (elapsed_ + 0.5f * Time::FixedDeltaTime() >= delay) GoOff();
}

void ExplosionPulse::GoOff() {
  // Set before any force is applied, so later steps return early.
  done_ = true;
  Vector3 centre = GetTransform().Position();
  // The overlap query yields colliders, and several can share one body; the search keeps that body
  // from being pushed once per collider.
  std::vector<Rigidbody*> bodies;
  for (Collider* c : PhysicsWorld::Of(Runtime::Current()).OverlapSphere(centre, radius))
    if (Rigidbody* rb = c->AttachedRigidbody(); rb && std::find(bodies.begin(), bodies.end(), rb) == bodies.end())
      bodies.push_back(rb);
  for (Rigidbody* rb : bodies) rb->AddExplosionForce(force, centre, radius, upwardsModifier, mode);
  Log::Info("explosion");
}

void ExplosionPulse::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("delay", delay);
  v.Field("force", force);
  v.Field("radius", radius);
  v.Field("upwardsModifier", upwardsModifier);
  v.Field("mode", mode);
  if (radius <= 0) ReportFieldError(v, "radius", "an explosion's radius must be above 0 (metres)");
  if (delay < 0) ReportFieldError(v, "delay", "an explosion's delay cannot be negative (seconds)");
}

}  // namespace Engine
