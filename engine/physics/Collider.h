#pragma once
// Collider: the base of every collision volume. A collider follows its
// object's transform (world pose and lossy scale) before each physics step,
// with or without a rigid body:
//  - a solid collider (isTrigger false) on an object with an enabled
//    Rigidbody is part of that body's shape;
//  - every other collider (a trigger, or a collider on an object without a
//    body) is its own collision object posed from the transform. A trigger on
//    a body's object counts as having that body.
// `center` is an offset in the object's local space (scaled with it).
// The component's enabled flag is the collider's enabled flag.
//
// Trigger hooks (Component::OnTrigger*) go to the components of both objects
// (see PhysicsWorld.h for the timing). Solid contacts are raised on the
// collider's own events with the same timing and the same rules.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"

class btCollisionObject;
class btCollisionShape;

namespace Engine {

class PhysicsWorld;
class Rigidbody;

// One solid contact between two colliders, as seen from one of them.
struct Collision {
  Collider* other = nullptr;
  Rigidbody* otherBody = nullptr;  // null when the other collider has none
  Vector3 point;                   // world space, on this collider's surface
  Vector3 normal;                  // world space, from the other collider towards this one
  Vector3 relativeVelocity;        // this body's velocity minus the other's (m/s)
};

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger = false;
  Vector3 center;

  Event<const Collision&> CollisionEntered;
  Event<const Collision&> CollisionStaying;
  Event<const Collision&> CollisionExited;

  // The enabled body on this collider's object, if any.
  Rigidbody* AttachedRigidbody() const;

  void OnEnabled() override;
  void OnDisabled() override;
  void VisitFields(FieldVisitor& v) override;

  // Shape parameters that, when they change, require a new shape (the lossy
  // scale is added by the world). Mesh colliders add their mesh's address.
  struct ShapeKey {
    std::array<float, 6> values{};
    const void* mesh = nullptr;
    bool operator==(const ShapeKey&) const = default;
  };
  virtual ShapeKey Key() const = 0;
  // A new Bullet shape for `scale` (the object's lossy scale), centred on
  // the collider's own origin (the world adds `center`); null when the
  // collider has nothing to collide with (no mesh).
  virtual std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const = 0;

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;
  friend class ContactTracker;

  PhysicsWorld* world_ = nullptr;
  uint64_t serial_ = 0;      // registration order, for a stable event order
  uint32_t generation_ = 0;  // bumped each time it is enabled: a fresh trigger enter
  // Standalone collision object (triggers and colliders without a body).
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;
  // What the current Bullet state was built from.
  ShapeKey builtKey_;
  Vector3 builtScale_;
  bool builtTrigger_ = false;
  bool inBody_ = false;
  int32_t builtLayer_ = -1;
  uint64_t syncedVersion_ = 0;
};

}  // namespace Engine
