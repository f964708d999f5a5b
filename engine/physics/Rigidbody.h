#pragma once
// Rigidbody: puts its object under the physics simulation (dynamic) or
// lets it push others while following its transform (kinematic).
//  - Dynamic: gravity (0, -9.81, 0) unless useGravity is off; after each
//    step the body's pose is written to the transform. Moving the transform
//    by code teleports the body (keeping its velocity).
//  - Kinematic: the body follows its transform before each step; its
//    velocity is the follow velocity of that step, so turning kinematic off
//    hands it to the simulation from its current pose and velocity.
//  - Units: metres, kilograms, seconds; angular velocity in radians per
//    second (world space). Drag is per second: each step multiplies the
//    velocity by 1 / (1 + drag * step) (angular drag likewise).
//  - Frozen rotation axes are world axes the body cannot turn about.
//  - A body sleeps after resting a while; forces and velocity changes wake it.
// The solid colliders of its own object form its shape (see Collider.h).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class btCollisionShape;
class btRigidBody;

namespace Engine {

class Collider;
class PhysicsWorld;

enum class ForceMode : int32_t {
  Force = 0,           // newtons, over the next step (mass-dependent)
  Acceleration = 1,    // m/s², over the next step (mass-independent)
  Impulse = 2,         // N·s, at once (mass-dependent)
  VelocityChange = 3,  // m/s, at once (mass-independent)
};

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float Mass() const { return mass_; }
  void SetMass(float kg);
  bool IsKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool on);
  float Drag() const { return drag_; }
  void SetDrag(float perSecond);
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float perSecond);
  bool FreezeRotationX() const { return freezeRotationX_; }
  bool FreezeRotationY() const { return freezeRotationY_; }
  bool FreezeRotationZ() const { return freezeRotationZ_; }
  void SetFreezeRotation(bool x, bool y, bool z);

  Vector3 Velocity() const;
  void SetVelocity(Vector3 v);
  Vector3 AngularVelocity() const;
  void SetAngularVelocity(Vector3 radiansPerSecond);

  // The body's pose as the simulation holds it.
  Vector3 Position() const;
  Quaternion Rotation() const;

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  // Ignored on kinematic bodies and on bodies not in a world.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  // A push away from `centre`, scaled by 1 - distance / radius (nothing
  // beyond `radius`; radius 0 reaches everywhere at full force). The
  // direction is taken from a point `upwardsModifier` metres below the
  // centre, so a positive modifier lifts what it pushes.
  void AddExplosionForce(float force, Vector3 centre, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  void OnEnabled() override;
  void OnDisabled() override;
  void VisitFields(FieldVisitor& v) override;

  // Internal (the world): the Bullet body, null while not in a world.
  btRigidBody* Body() const { return body_.get(); }

 private:
  friend class PhysicsWorld;
  void ApplySettings();
  void ApplyMass();

  float mass_ = 1.0f;
  bool kinematic_ = false;
  bool useGravity_ = true;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool freezeRotationX_ = false, freezeRotationY_ = false, freezeRotationZ_ = false;
  Vector3 velocity_, angularVelocity_;  // authoring values, and the state while not in a world

  PhysicsWorld* world_ = nullptr;
  uint64_t serial_ = 0;
  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCollisionShape> shape_;                 // the body's shape (compound or single)
  std::vector<std::unique_ptr<btCollisionShape>> parts_;    // children of a compound shape
  std::vector<Ref<Collider>> partColliders_;               // which collider each child came from
  uint64_t writtenVersion_ = 0;                             // transform version after our last write
  int32_t builtLayer_ = -1;
  Vector3 stepStartVelocity_;  // as the current step began (contact relative velocities)
  bool awakeAtStepStart_ = false;  // the simulation may move it in the current step
  bool inWorld_ = false;
};

}  // namespace Engine

MH_ENUM(Engine::ForceMode, {"Force", 0}, {"Acceleration", 1}, {"Impulse", 2}, {"VelocityChange", 3})
