#pragma once
// Joint: ties its object's Rigidbody to `connectedBody` (or to the world when
// that is null). The anchor is a point in this object's local space; the
// connected side keeps the relative pose the two bodies had when the joint
// was first made, so author joints in their rest pose. Linked bodies do not
// collide with each other unless enableCollision is on.
// A joint needs a Rigidbody on its own object (in authoring data listed
// before the joint; at run time logged once when missing) and,
// when connectedBody is set, that body enabled; until both are in the world
// it does nothing.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace Engine {

class PhysicsWorld;
class Rigidbody;

class Joint : public Component {
 public:
  Joint();
  ~Joint() override;

  Ref<Rigidbody> connectedBody;
  Vector3 anchor;
  bool enableCollision = false;

  // True while the constraint is in the world.
  bool IsActive() const { return constraint_ != nullptr; }

  void OnEnabled() override;
  void OnDisabled() override;
  void VisitFields(FieldVisitor& v) override;

 protected:
  // The Bullet constraint between `a` and `b` (b may be the fixed world
  // body), with frames in each body's space. Frame A sits at the anchor,
  // turned so that its X axis is `axisA` (local).
  virtual std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                              const btTransform& frameB) = 0;
  // The local axis frame A's X axis is turned onto (default +X).
  virtual Vector3 FrameAxis() const { return Vector3::Right(); }
  btTypedConstraint* Constraint() const { return constraint_.get(); }

 private:
  friend class PhysicsWorld;

  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btTypedConstraint> constraint_;
  Rigidbody* builtA_ = nullptr;
  Rigidbody* builtB_ = nullptr;
  bool hasFrames_ = false;  // the connected side's frame, fixed at first creation
  Vector3 framePositionB_;
  Quaternion frameRotationB_;
  bool warned_ = false;
};

}  // namespace Engine
