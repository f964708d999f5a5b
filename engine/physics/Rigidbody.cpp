/*
 * Keeps the body's settings in plain fields and mirrors them into a Bullet body while one exists.
 * Setters store the value first and then push it, so they also work before the body is built;
 * ApplySettings is the common path that brings flags, mass, damping and gravity in line. Velocity
 * and pose are read from Bullet while there is a body, otherwise from the fields and the
 * transform. Forces need a dynamic body and are dropped otherwise.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/assets/FieldErrorSink.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {
namespace {

// Bullet damps by (1 - d)^dt per step; ours is 1 / (1 + drag * dt) per fixed step.
btScalar BulletDamping(float drag, float step) {
  if (drag <= 0 || step <= 0) return 0;
  // Solves (1 - d)^step = 1 / (1 + drag * step) for d. With drag 1 and step 0.02, 1 / 1.02 is
  // raised to the power 50, which gives a d of about 0.63.
  return btScalar(1.0 - std::pow(1.0 / (1.0 + double(drag) * step), 1.0 / step));
}

}  // namespace

Rigidbody::Rigidbody() = default;

// A body still in a world leaves it here, so the world is not left holding a dead component.
Rigidbody::~Rigidbody() {
  if (world_) world_->Remove(*this);
}

void Rigidbody::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("mass", mass_);
  v.Field("isKinematic", kinematic_);
  v.Field("useGravity", useGravity_);
  v.Field("drag", drag_);
  v.Field("angularDrag", angularDrag_);
  v.Field("freezeRotationX", freezeRotationX_);
  v.Field("freezeRotationY", freezeRotationY_);
  v.Field("freezeRotationZ", freezeRotationZ_);
  v.Field("velocity", velocity_);
  v.Field("angularVelocity", angularVelocity_);
  if (mass_ <= 0) ReportFieldError(v, "mass", "a rigid body's mass must be above 0 (kilograms)");
  if (drag_ < 0) ReportFieldError(v, "drag", "drag cannot be negative");
  if (angularDrag_ < 0) ReportFieldError(v, "angularDrag", "angular drag cannot be negative");
}

void Rigidbody::OnEnabled() {
  if (Runtime* rt = GetGameObject().GetScene().GetRuntime()) PhysicsWorld::Of(*rt).Add(*this);
}

void Rigidbody::OnDisabled() {
  if (world_) world_->Remove(*this);
}

void Rigidbody::ApplyMass() {
  if (!body_) return;
  // Bullet reads zero mass as infinite, so contacts cannot push a kinematic body.
  if (kinematic_) {
    body_->setMassProps(0, btVector3(0, 0, 0));
  } else {
    // Zero or negative mass falls back to 1 kg, since zero would make a dynamic body immovable.
    float m = mass_ > 0 ? mass_ : 1.0f;
    btVector3 inertia(0, 0, 0);
    btCollisionShape* s = body_->getCollisionShape();
    if (s && s->getShapeType() != EMPTY_SHAPE_PROXYTYPE)
      s->calculateLocalInertia(m, inertia);
    else
      inertia = btVector3(m, m, m) * 0.4f;  // a unit ball, so torque still turns a shapeless body
    body_->setMassProps(m, inertia);
  }
  // setMassProps changes only the local inertia; the world-space tensor that AddTorque reads must
  // be recomputed.
  body_->updateInertiaTensor();
}

// Pushes every setting to the Bullet body (which may be in the world).
void Rigidbody::ApplySettings() {
  if (!body_) return;
  int flags = body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body_->setCollisionFlags(flags);
  ApplyMass();
  float step = world_ ? world_->FixedStep() : 0.02f;
  body_->setDamping(BulletDamping(drag_, step), BulletDamping(angularDrag_, step));
  body_->setAngularFactor(btVector3(freezeRotationX_ ? 0 : 1, freezeRotationY_ ? 0 : 1, freezeRotationZ_ ? 0 : 1));
  // The flag only stops the Bullet world from overwriting this body's gravity; the zero vector set
  // at the end is what removes the pull.
  body_->setFlags(useGravity_ ? 0 : BT_DISABLE_WORLD_GRAVITY);
  if (kinematic_) {
    body_->setActivationState(DISABLE_DEACTIVATION);
  } else {
    // Bullet's setActivationState does not leave DISABLE_DEACTIVATION, so a body that was
    // kinematic needs the forced change before it can sleep again.
    if (body_->getActivationState() == DISABLE_DEACTIVATION) body_->forceActivationState(ACTIVE_TAG);
    body_->activate(true);
  }
  btVector3 g = useGravity_ && !kinematic_ && world_ ? ToBt(world_->Gravity()) : btVector3(0, 0, 0);
  body_->setGravity(g);
}

// Unlike the setters that go through ApplySettings, this does not wake a sleeping body.
void Rigidbody::SetMass(float kg) {
  mass_ = kg;
  ApplyMass();
}

void Rigidbody::SetKinematic(bool kinematic) {
  // An unchanged value stops here, so repeated calls neither re-add the body nor wake it.
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  // Bullet sorts bodies by kind when they are added: take it out and back.
  if (world_ && body_) world_->Readd(*this);
  ApplySettings();
}

void Rigidbody::SetUseGravity(bool on) {
  useGravity_ = on;
  ApplySettings();
}

void Rigidbody::SetDrag(float perSecond) {
  drag_ = perSecond;
  ApplySettings();
}

void Rigidbody::SetAngularDrag(float perSecond) {
  angularDrag_ = perSecond;
  ApplySettings();
}

void Rigidbody::SetFreezeRotation(bool x, bool y, bool z) {
  freezeRotationX_ = x;
  freezeRotationY_ = y;
  freezeRotationZ_ = z;
  ApplySettings();
}

Vector3 Rigidbody::Velocity() const { return body_ ? FromBt(body_->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(Vector3 v) {
  velocity_ = v;
  if (!body_) return;
  body_->setLinearVelocity(ToBt(v));
  body_->activate(true);
}

Vector3 Rigidbody::AngularVelocity() const { return body_ ? FromBt(body_->getAngularVelocity()) : angularVelocity_; }

void Rigidbody::SetAngularVelocity(Vector3 w) {
  angularVelocity_ = w;
  if (!body_) return;
  body_->setAngularVelocity(ToBt(w));
  body_->activate(true);
}

Vector3 Rigidbody::Position() const {
  return body_ ? FromBt(body_->getWorldTransform().getOrigin()) : GetTransform().Position();
}

Quaternion Rigidbody::Rotation() const {
  return body_ ? FromBt(body_->getWorldTransform().getRotation()) : GetTransform().Rotation();
}

bool Rigidbody::IsSleeping() const { return body_ && body_->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::Sleep() {
  if (!body_ || kinematic_) return;
  // Velocities are cleared so the body does not resume its old motion when woken.
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  body_->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (body_ && !kinematic_) body_->activate(true);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (!body_ || kinematic_) return;
  btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force: body_->applyCentralForce(f); break;
    // Force is mass times acceleration: 3 m/s² on a 2 kg body becomes 6 N.
    case ForceMode::Acceleration: body_->applyCentralForce(f * body_->getMass()); break;
    case ForceMode::Impulse: body_->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: body_->setLinearVelocity(body_->getLinearVelocity() + f); break;
  }
  body_->activate(true);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (!body_ || kinematic_) return;
  btVector3 t = ToBt(torque);
  // Mass-independent modes scale by the inertia so they act as an angular acceleration / velocity change.
  const btMatrix3x3& invInertia = body_->getInvInertiaTensorWorld();
  // A singular tensor cannot be inverted; the torque is then applied unscaled.
  bool invertible = std::fabs(invInertia.determinant()) > 1e-12f;
  switch (mode) {
    case ForceMode::Force: body_->applyTorque(t); break;
    case ForceMode::Acceleration: body_->applyTorque(invertible ? invInertia.inverse() * t : t); break;
    case ForceMode::Impulse: body_->applyTorqueImpulse(t); break;
    // Setting the velocity directly skips Bullet's angular factor, so it is applied here: with Y
    // frozen, (1, 2, 3) adds (1, 0, 3).
    case ForceMode::VelocityChange: body_->setAngularVelocity(body_->getAngularVelocity() + t * body_->getAngularFactor()); break;
  }
  body_->activate(true);
}

void Rigidbody::AddExplosionForce(float force, Vector3 centre, float radius, float upwardsModifier, ForceMode mode) {
  if (!body_ || kinematic_) return;
  Vector3 at = Position();
  float distance = Vector3::Distance(at, centre);
  if (radius > 0 && distance > radius) return;
  // The falloff is linear: radius 4 and distance 1 give 0.75. A zero or negative radius means full
  // force at any distance.
  float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
  // Only the direction uses the lowered point; distance and falloff stay measured from the real
  // centre.
  Vector3 from = centre - Vector3(0, upwardsModifier, 0);
  Vector3 dir = at - from;
  // A body at the very point of the explosion is pushed straight up.
  dir = dir.SqrMagnitude() > 1e-12f ? dir.Normalized() : Vector3::Up();
  AddForce(dir * (force * falloff), mode);
}

}  // namespace Engine
