/*
 * Keeps a collider registered with its runtime's physics world while it is enabled, and withdraws
 * it on disable or destruction.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

Collider::Collider() = default;

Collider::~Collider() {
  if (world_) world_->Remove(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
  Rigidbody* rb = GetGameObject().GetComponent<Rigidbody>();
  return rb && rb->IsActiveAndEnabled() ? rb : nullptr;
}

void Collider::OnEnabled() {
  if (Runtime* rt = GetGameObject().GetScene().GetRuntime()) PhysicsWorld::Of(*rt).Add(*this);
}

void Collider::OnDisabled() {
  // A collider enabled in a scene without a runtime was not added to a world, so there may be
  // nothing to leave.
  if (world_) world_->Remove(*this);
}

void Collider::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("isTrigger", isTrigger);
  v.Field("center", center);
}

}  // namespace Engine
