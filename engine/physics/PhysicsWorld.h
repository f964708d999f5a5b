#pragma once
// PhysicsWorld: the Bullet world of one runtime, created on first use (the
// first enabled collider, body or joint) and torn down with the runtime.
//
// Each fixed step of the frame (Runtime.h) it:
//   1. syncs: colliders and kinematic bodies take their transforms' poses;
//      a dynamic body whose transform was moved by code is teleported there;
//   2. steps the simulation by the fixed step (gravity (0, -9.81, 0)); a
//      trigger pair where neither side moved since its last test keeps
//      that test's result (StillPairs.h);
//   3. writes dynamic bodies' poses to their transforms (parents first);
//   4. gathers the overlapping pairs; then, in the physics-events point of
//      the frame, delivers:
//        - trigger events for pairs where both objects are active, both
//          colliders enabled, at least one a trigger and at least one with a
//          rigid body (kinematic counts): enter in the step the overlap
//          begins, stay in every step while it lasts (the enter step too),
//          exit in the step it ends. A pair that ends because a collider was
//          disabled, deactivated or destroyed sends no exit; enabling it
//          again while overlapping sends a fresh enter. Each event goes to
//          every component of both objects that overrides a trigger hook,
//          enabled or not, with the other collider;
//        - contact events (solid pairs touching) on each collider's
//          Collision* events, with the same timing and rules.
//      Per step, pairs are delivered in a stable order (enter then stay for
//      each pair), then the exits.
// Layers (GameObject::Layer, 0..31) filter every pair through the collision
// matrix. Queries sync the transforms first, so they see code moves made
// since the last step; they ignore triggers unless asked.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CollisionMatrix.h"

namespace Engine {

class Collider;
class GameObject;
class Joint;
class Rigidbody;
class Runtime;

struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the hit collider's body, if any
  Vector3 point;
  Vector3 normal;
  float distance = 0;
};

enum class QueryTriggers : int32_t { Ignore = 0, Collide = 1 };

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of `runtime`, hooked into its frame on first use.
  static PhysicsWorld& Of(Runtime& runtime);

  CollisionMatrix& Layers();
  Vector3 Gravity() const;
  void SetGravity(Vector3 g);
  float FixedStep() const { return fixedStep_; }

  // The nearest hit along the ray within maxDistance (direction need not be
  // unit length; a zero direction hits nothing).
  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
               uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
  // Colliders overlapping the volume, in registration order, each once.
  std::vector<Collider*> OverlapSphere(Vector3 centre, float radius, uint32_t layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Ignore);
  std::vector<Collider*> OverlapBox(Vector3 centre, Vector3 halfExtents, Quaternion rotation = Quaternion::Identity(),
                                    uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);

  // The frame hooks: sync + step + write back + gather, then delivery.
  void Simulate(float dt);
  void DeliverEvents();
  // Brings every collider and body to its transform (no step).
  void SyncTransforms();

  // Registration by the components (enable / disable).
  void Add(Collider& c);
  void Remove(Collider& c);
  void Add(Rigidbody& rb);
  void Remove(Rigidbody& rb);
  void Add(Joint& j);
  void Remove(Joint& j);
  // The physics components of `go` changed: rebuilt before the next step.
  void MarkDirty(GameObject& go);
  // Re-adds a body after a change of its kind (kinematic, gravity).
  void Readd(Rigidbody& rb);

  size_t BodyCount() const;

  // Trigger pairs where neither side moved since their last test keep that
  // test's result instead of being tested again (StillPairs.h). On by
  // default; off tests every pair every step.
  void SetReuseStillPairs(bool on);

 private:
  struct Impl;
  void Sync(float dt);
  void RebuildDirty();
  void Rebuild(GameObject& go);
  void RebuildBody(Rigidbody& rb, const std::vector<Collider*>& parts);
  void BuildStandalone(Collider& c, bool hasBody);
  void RemoveStandalone(Collider& c);
  void DetachJoints(Rigidbody& rb);
  void AttachJoints();
  void WriteBack();
  void Gather();
  static std::vector<Collider*> InRegistrationOrder(std::vector<Collider*> found);

  std::unique_ptr<Impl> impl_;
  float fixedStep_ = 0.02f;
  bool installed_ = false;
};

}  // namespace Engine
