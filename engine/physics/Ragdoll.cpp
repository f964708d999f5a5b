#include "engine/physics/Ragdoll.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

std::vector<Rigidbody*> Ragdoll::Bodies() const { return GetGameObject().GetComponentsInChildren<Rigidbody>(true); }

void Ragdoll::SetSimulated(bool on) {
  simulated = on;
  // Kinematic bodies carry the velocity Bullet derived from their last two
  // followed poses; turning kinematic off keeps it.
  for (Rigidbody* rb : Bodies()) rb->SetKinematic(!on);
}

bool Ragdoll::IsAtRest(float speed, float angularSpeed) const {
  for (Rigidbody* rb : Bodies()) {
    if (rb->IsKinematic() || rb->IsSleeping()) continue;
    if (rb->Velocity().Magnitude() >= speed || rb->AngularVelocity().Magnitude() >= angularSpeed) return false;
  }
  return true;
}

void Ragdoll::OnCreated() { SetSimulated(simulated); }

void Ragdoll::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("simulated", simulated);
}

}  // namespace Engine
