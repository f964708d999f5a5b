/*
 * Ties a joint's registration in the physics world to its enabled state, while subclasses supply
 * the constraint itself.
 */
#include "engine/physics/Joint.h"

#include "engine/assets/FieldErrorSink.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

Joint::Joint() = default;

Joint::~Joint() {
  // Covers a joint destroyed while still registered, so the world does not keep a pointer to it.
  if (world_) world_->Remove(*this);
}

void Joint::OnEnabled() {
  // In a scene without a runtime the joint is not registered, and enabling it has no physical
  // effect.
  if (Runtime* rt = GetGameObject().GetScene().GetRuntime()) PhysicsWorld::Of(*rt).Add(*this);
}

void Joint::OnDisabled() {
  if (world_) world_->Remove(*this);
}

void Joint::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("connectedBody", connectedBody);
  v.Field("anchor", anchor);
  v.Field("enableCollision", enableCollision);
  // Components are read in list order, so the body must come first.
  if (IsLoadingContent(v) && !GetGameObject().GetComponent<Rigidbody>())
    ReportFieldError(v, nullptr,
                     "a " + Type().name + " needs a Rigidbody on its own object, listed before the joint");
}

}  // namespace Engine
