/*
 * Keeps a Bullet dynamics world in step with the engine's colliders, rigid bodies and joints.
 * Registering a collider or body marks its object dirty, and the next Sync rebuilds dirty objects,
 * attaches joints and pushes moved transforms into Bullet, in that order, because constraints
 * refer to built bodies. Simulate syncs, steps once, writes dynamic poses back to the transforms
 * and gathers contacts, which DeliverEvents hands out at a separate frame point. Ray and overlap
 * queries sync first as well, so they see transforms changed since the last step.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/DebugDraw.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsDebugView.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/StillPairs.h"
#include "engine/physics/TriangleMeshCollider.h"

namespace Engine {
namespace {

// A trigger pair overlaps while its sides are closer than this (touching
// included): a side resting exactly on the other would otherwise come and
// go with the rounding of each step's test. The same for enter and exit.
constexpr float kTriggerTouch = 0.001f;
constexpr float kContactDepth = 0.005f;  // solid contacts within Bullet's resting slop count as touching

// Bullet's user pointer is set to the Rigidbody or Collider that owns the object and is read back
// here as a Component, so Component must stay at the start of both. Query probes leave it null.
Component* OwnerOf(const btCollisionObject* o) { return static_cast<Component*>(o->getUserPointer()); }

// Whether a collision object stands for a rigid body (a body, or a
// standalone collider on a body's object): Bullet's user index 2.
bool HasBody(const btCollisionObject* o) { return o->getUserIndex2() != 0; }

bool IsTrigger(const btCollisionObject* o) { return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0; }

// A body the simulation moves (not kinematic): the only kind that collides.
bool IsDynamicBody(const btCollisionObject* o) {
  // upcast yields null for a plain collision object, so a standalone collider never counts as a
  // dynamic body.
  return btRigidBody::upcast(o) && !o->isStaticOrKinematicObject();
}

// Pairs are made only between layers that collide, never inside one object,
// and only where at least one side has a body (two static or body-less
// colliders never report anything). Without a trigger a pair only matters
// when one side is a dynamic body: kinematic bodies against static colliders
// or each other neither collide nor report, and testing them every step cost
// most of a level's physics time. A body's kind or a collider's trigger flag
// changes by taking it out of the world and back, which makes its pairs again.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    // Both sides must agree: each one's layer bit has to be in the other's mask.
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (!a || !b || !OwnerOf(a) || !OwnerOf(b)) return true;  // query objects
    if (!HasBody(a) && !HasBody(b)) return false;
    // A kinematic body against a solid standalone wall is dropped here, while the same body
    // against a trigger goes on to the last test.
    if (!IsTrigger(a) && !IsTrigger(b) && !IsDynamicBody(a) && !IsDynamicBody(b)) return false;
    return &OwnerOf(a)->GetGameObject() != &OwnerOf(b)->GetGameObject();
  }
};

// Gives the collider for objects made by BuildStandalone, and null for bodies and ownerless
// objects, which ColliderAt then handles.
Collider* StandaloneColliderOf(const btCollisionObject* o) {
  Component* owner = OwnerOf(o);
  if (!owner) return nullptr;
  if (o->getUserIndex() == kOwnerCollider) return static_cast<Collider*>(owner);
  return nullptr;  // bodies are resolved by the world (it knows the parts)
}

// Counts the ancestors: 0 for a root, 1 for its child, 2 for a grandchild. WriteBack sorts by
// this.
int DepthOf(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.Parent(); p; p = p->Parent()) ++d;
  return d;
}

// Bullet poses carry no scale, so the centre is scaled first and then rotated into world space;
// the shape gets the scale separately when it is created. Unrotated, with scale (2,1,1) and centre
// (1,0,0), the object sits 2 units along X from the transform.
btTransform ColliderPose(const Collider& c) {
  const Transform& t = c.GetTransform();
  Vector3 offset = t.Rotation() * Vector3::Scale(t.LossyScale(), c.center);
  return ToBt(t.Position() + offset, t.Rotation());
}

// Drops the entries whose object is gone and lists the others, in order.
template <class T>
void KeepLive(std::vector<Ref<T>>& list, std::vector<T*>& live) {
  live.clear();
  size_t kept = 0;
  for (size_t i = 0; i < list.size(); ++i)
    if (T* p = list[i].Get()) {
      live.push_back(p);
      // kept never passes i, so compacting in place overwrites no entry that is still to be read.
      // A list of A, a dead entry and C ends as A, C.
      list[kept++] = list[i];
    }
  list.resize(kept);
}

// The owner test has to come first, because the layer is read through the owner. The layer is the
// object's current one, not the filter bits Bullet was given when the object was added.
bool PassesQuery(const btCollisionObject* o, uint32_t mask, QueryTriggers triggers) {
  if (!OwnerOf(o)) return false;
  GameObject& go = OwnerOf(o)->GetGameObject();
  if (!(LayerBit(go.Layer()) & mask)) return false;
  return !IsTrigger(o) || triggers == QueryTriggers::Collide;
}

}  // namespace

// Members are built in declaration order and destroyed in reverse, so the world must stay below
// the configuration, dispatcher, broadphase and solver it points to.
struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;
  CollisionMatrix layers;
  // The matrix version that Sync last saw; a difference marks the objects of all live colliders
  // and bodies dirty, since Bullet holds masks per object.
  uint64_t layersVersion = 0;
  std::vector<Ref<Collider>> colliders;
  std::vector<Ref<Rigidbody>> bodies;
  std::vector<Ref<Joint>> joints;
  // Objects waiting for a rebuild. They are held as Refs because one may be destroyed before the
  // next sync.
  std::vector<Ref<GameObject>> dirty;
  ContactTracker tracker;
  // Incremented before use, so a serial of 0 means that none has been given yet.
  uint64_t nextSerial = 0;
  std::vector<std::pair<int, Rigidbody*>> writeBackOrder;  // WriteBack's list, kept between steps
  std::vector<Collider*> liveColliders;                    // Sync's lists, likewise
  std::vector<Rigidbody*> liveBodies;

  Impl() {
    world.setGravity(btVector3(0, -9.81f, 0));
    // Bullet consults the filter when it creates a pair, so it is installed before any object
    // enters the world.
    world.getPairCache()->setOverlapFilterCallback(&filter);
    StillPairs::UseTriggerSolver(config);
    dispatcher.setNearCallback(StillPairs::NearCallback);
  }

  // Turns a Bullet object and child index from a contact or ray into the engine collider. Null
  // means that nothing matches, for example when the part's collider has been removed since the
  // body was built, so callers have to check.
  Collider* ColliderAt(const btCollisionObject* o, int childIndex) {
    if (Collider* c = StandaloneColliderOf(o)) return c;
    if (o->getUserIndex() != kOwnerRigidbody) return nullptr;
    auto* rb = static_cast<Rigidbody*>(OwnerOf(o));
    const auto& parts = rb->partColliders_;
    // With one part the index is ignored, because a body using its shape directly reports no child
    // index.
    if (parts.size() == 1) return parts[0].Get();
    // Children and partColliders_ are filled in the same order by RebuildBody, so the index fits
    // both.
    if (childIndex >= 0 && static_cast<size_t>(childIndex) < parts.size()) return parts[static_cast<size_t>(childIndex)].Get();
    return nullptr;
  }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

// Joints go first because their constraints refer to bodies that are destroyed further down.
// Clearing world_ leaves each surviving component registered with no world.
PhysicsWorld::~PhysicsWorld() {
  for (Ref<Joint>& r : impl_->joints)
    if (Joint* j = r.Get()) {
      if (j->constraint_) impl_->world.removeConstraint(j->constraint_.get());
      j->constraint_.reset();
      j->world_ = nullptr;
    }
  for (Ref<Collider>& r : impl_->colliders)
    if (Collider* c = r.Get()) {
      RemoveStandalone(*c);
      c->world_ = nullptr;
    }
  for (Ref<Rigidbody>& r : impl_->bodies)
    if (Rigidbody* rb = r.Get()) {
      if (rb->inWorld_) impl_->world.removeRigidBody(rb->body_.get());
      rb->inWorld_ = false;
      rb->world_ = nullptr;
      rb->body_.reset();
    }
}

// Hooks the world into the frame on first use. installed_ keeps later calls from registering the
// callbacks again, which would step the simulation twice. The callbacks hold a plain pointer, so
// the world must stay at the same address while the runtime can call them.
PhysicsWorld& PhysicsWorld::Of(Runtime& runtime) {
  PhysicsWorld& w = runtime.Get<PhysicsWorld>();
  if (!w.installed_) {
    w.installed_ = true;
    w.fixedStep_ = runtime.Options().fixedDeltaTime;
    PhysicsWorld* self = &w;
    runtime.AtPoint(FramePoint::PhysicsSimulate, [self](float dt) { self->Simulate(dt); });
    runtime.AtPoint(FramePoint::PhysicsEvents, [self](float) { self->DeliverEvents(); });
    // Called only while the debug view is on.
    DebugDraw::Of(runtime).AddSource([self](DebugDraw& out) { PhysicsDebugView::Draw(self->impl_->world, out); });
  }
  return w;
}

CollisionMatrix& PhysicsWorld::Layers() { return impl_->layers; }
Vector3 PhysicsWorld::Gravity() const { return FromBt(impl_->world.getGravity()); }

void PhysicsWorld::SetGravity(Vector3 g) {
  impl_->world.setGravity(ToBt(g));
  // Bullet hands a new world gravity to its active bodies, so the bodies' own settings are applied
  // again on top.
  for (Ref<Rigidbody>& r : impl_->bodies)
    if (Rigidbody* rb = r.Get()) rb->ApplySettings();
}

// The constructor starts with reuse on. A switch takes effect the next time Bullet processes its
// overlapping pairs.
void PhysicsWorld::SetReuseStillPairs(bool on) {
  impl_->dispatcher.setNearCallback(on ? StillPairs::NearCallback : StillPairs::EveryPairCallback);
}

// Counts bodies that are in the simulation, not those registered: a body just added is left out
// until a sync has built it.
size_t PhysicsWorld::BodyCount() const {
  size_t n = 0;
  for (const Ref<Rigidbody>& r : impl_->bodies)
    if (r && r.Get()->inWorld_) ++n;
  return n;
}

// ---------------------------------------------------------------------------
// Registration

void PhysicsWorld::Add(Collider& c) {
  // Adding twice does nothing. No shape is made here; that waits for the next sync.
  if (c.world_ == this) return;
  c.world_ = this;
  // The serial is given once and survives removal, so a collider that is disabled and enabled
  // again keeps its place in query results. The generation below does change with each entry.
  if (c.serial_ == 0) c.serial_ = ++impl_->nextSerial;
  ++c.generation_;
  impl_->colliders.emplace_back(&c);
  MarkDirty(c.GetGameObject());
}

void PhysicsWorld::Remove(Collider& c) {
  if (c.world_ != this) return;
  RemoveStandalone(c);
  c.world_ = nullptr;
  c.inBody_ = false;
  // Entries whose collider is already gone are swept out in the same pass.
  std::erase_if(impl_->colliders, [&c](const Ref<Collider>& r) { return !r || r.Get() == &c; });
  // The body keeps its copy of the shape until the rebuild; a stale part
  // maps to no collider meanwhile.
  MarkDirty(c.GetGameObject());
}

// Creates the Bullet body but does not put it into the simulation; RebuildBody does that at the
// next sync, once the shape is known. Until then inWorld_ stays false.
void PhysicsWorld::Add(Rigidbody& rb) {
  if (rb.world_ == this) return;
  rb.world_ = this;
  if (rb.serial_ == 0) rb.serial_ = ++impl_->nextSerial;
  // No motion state is given, so poses are exchanged directly through the body's world transform
  // in Sync and WriteBack.
  btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, nullptr);
  // A placeholder, so that the body has a valid shape before its colliders are collected.
  rb.shape_ = std::make_unique<btEmptyShape>();
  info.m_collisionShape = rb.shape_.get();
  rb.body_ = std::make_unique<btRigidBody>(info);
  rb.body_->setUserPointer(&rb);
  rb.body_->setUserIndex(kOwnerRigidbody);
  rb.body_->setUserIndex2(1);
  const Transform& t = rb.GetTransform();
  rb.body_->setWorldTransform(ToBt(t.Position(), t.Rotation()));
  rb.body_->setInterpolationWorldTransform(rb.body_->getWorldTransform());
  // Restores the velocities that Remove saved, so a body taken out and put back keeps its motion.
  rb.body_->setLinearVelocity(ToBt(rb.velocity_));
  rb.body_->setAngularVelocity(ToBt(rb.angularVelocity_));
  rb.ApplySettings();
  impl_->bodies.emplace_back(&rb);
  MarkDirty(rb.GetGameObject());
}

void PhysicsWorld::Remove(Rigidbody& rb) {
  if (rb.world_ != this) return;
  // Constraints refer to the Bullet body, so they have to go before it is destroyed.
  DetachJoints(rb);
  if (rb.inWorld_) impl_->world.removeRigidBody(rb.body_.get());
  rb.inWorld_ = false;
  if (rb.body_) {
    rb.velocity_ = FromBt(rb.body_->getLinearVelocity());
    rb.angularVelocity_ = FromBt(rb.body_->getAngularVelocity());
  }
  // The body goes before the shape it points to.
  rb.body_.reset();
  rb.shape_.reset();
  rb.parts_.clear();
  rb.partColliders_.clear();
  rb.world_ = nullptr;
  std::erase_if(impl_->bodies, [&rb](const Ref<Rigidbody>& r) { return !r || r.Get() == &rb; });
  // Colliders that were parts of this body must be rebuilt as standalone objects.
  MarkDirty(rb.GetGameObject());
}

// Only registers the joint. AttachJoints creates the constraint once the bodies it needs are in
// the world.
void PhysicsWorld::Add(Joint& j) {
  if (j.world_ == this) return;
  j.world_ = this;
  impl_->joints.emplace_back(&j);
}

void PhysicsWorld::Remove(Joint& j) {
  if (j.world_ != this) return;
  if (j.constraint_) impl_->world.removeConstraint(j.constraint_.get());
  // hasFrames_ and the stored frame are left alone, so a joint added again returns to its first
  // rest pose rather than adopting the current one.
  j.constraint_.reset();
  j.world_ = nullptr;
  std::erase_if(impl_->joints, [&j](const Ref<Joint>& r) { return !r || r.Get() == &j; });
}

// Lists an object at most once, so several changes between two syncs cost a single rebuild.
void PhysicsWorld::MarkDirty(GameObject& go) {
  for (const Ref<GameObject>& r : impl_->dirty)
    if (r.Get() == &go) return;
  impl_->dirty.emplace_back(&go);
}

// Bullet takes the collision filter and the static or kinematic kind when a body is added, so
// changing them means removing and adding it. A body not yet in the world is skipped, as its
// rebuild will apply the settings anyway. Joints stay attached because the Bullet body remains the
// same.
void PhysicsWorld::Readd(Rigidbody& rb) {
  if (!rb.inWorld_) return;
  impl_->world.removeRigidBody(rb.body_.get());
  GameObject& go = rb.GetGameObject();
  rb.ApplySettings();
  impl_->world.addRigidBody(rb.body_.get(), static_cast<int>(LayerBit(go.Layer())),
                            static_cast<int>(impl_->layers.MaskOf(go.Layer())));
  rb.ApplySettings();  // adding resets the gravity of dynamic bodies
}

// ---------------------------------------------------------------------------
// Building the Bullet side of an object

void PhysicsWorld::RemoveStandalone(Collider& c) {
  // The object leaves the world before it is destroyed, and it is destroyed before the shape it
  // points to. With nothing built this does nothing.
  if (c.object_) impl_->world.removeCollisionObject(c.object_.get());
  c.object_.reset();
  c.shape_.reset();
}

// Gives a collider its own Bullet object. This is for colliders without a body on their object,
// and for triggers and triangle meshes even when there is one.
void PhysicsWorld::BuildStandalone(Collider& c, bool hasBody) {
  GameObject& go = c.GetGameObject();
  c.shape_ = c.CreateShape(c.GetTransform().LossyScale());
  if (!c.shape_) return;  // nothing to collide with (a mesh collider without a mesh)
  c.object_ = std::make_unique<btCollisionObject>();
  c.object_->setCollisionShape(c.shape_.get());
  c.object_->setUserPointer(&c);
  c.object_->setUserIndex(kOwnerCollider);
  // Marks that a body stands behind this object; PairFilter and Gather ignore pairs where neither
  // side has one.
  c.object_->setUserIndex2(hasBody ? 1 : 0);
  int flags = btCollisionObject::CF_KINEMATIC_OBJECT;  // posed by us, pushes bodies like a moving wall
  if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  c.object_->setCollisionFlags(flags);
  // Triggers must keep testing against bodies that went to sleep inside
  // them (they wake nothing: no contact response). A solid one counts as
  // asleep while it stands still, so bodies resting on it can sleep too.
  c.object_->forceActivationState(c.isTrigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  c.object_->setWorldTransform(ColliderPose(c));
  impl_->world.addCollisionObject(c.object_.get(), static_cast<int>(LayerBit(go.Layer())),
                                  static_cast<int>(impl_->layers.MaskOf(go.Layer())));
  // The pose has just been set, so the next moved check starts from this version.
  c.syncedVersion_ = c.GetTransform().PoseVersion();
}

// Replaces the body's shape with one made from parts and puts the body into the world. Its
// constraints are dropped first; AttachJoints makes them again later in the same sync from the
// stored frames.
void PhysicsWorld::RebuildBody(Rigidbody& rb, const std::vector<Collider*>& parts) {
  DetachJoints(rb);
  if (rb.inWorld_) impl_->world.removeRigidBody(rb.body_.get());
  rb.inWorld_ = false;
  // The Bullet body still points at the old shape until setCollisionShape below, so the old shapes
  // are kept alive in locals to the end of the call.
  std::unique_ptr<btCollisionShape> old = std::move(rb.shape_);
  std::vector<std::unique_ptr<btCollisionShape>> oldParts = std::move(rb.parts_);
  rb.parts_.clear();
  rb.partColliders_.clear();
  const Transform& t = rb.GetTransform();
  Vector3 scale = t.LossyScale();
  // A single centred part can serve as the body's shape directly. An offset centre needs a
  // compound, because a Bullet shape is placed at the body's origin.
  if (parts.size() == 1 && parts[0]->center == Vector3::Zero()) {
    rb.shape_ = parts[0]->CreateShape(scale);
    if (rb.shape_) rb.partColliders_.emplace_back(parts[0]);
  } else if (!parts.empty()) {
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
    for (Collider* c : parts) {
      std::unique_ptr<btCollisionShape> child = c->CreateShape(scale);
      // A part without a shape is left out of both the compound and partColliders_, so the indices
      // keep matching. If the second of three has none, children 0 and 1 are the first and third
      // colliders.
      if (!child) continue;
      // The child's place is in body space, so the centre is scaled but not rotated: scale 2 and
      // centre 0.5 on X give 1.
      compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(Vector3::Scale(scale, c->center))), child.get());
      rb.parts_.push_back(std::move(child));
      rb.partColliders_.emplace_back(c);
    }
    rb.shape_ = std::move(compound);
  }
  // A body without usable colliders still needs a shape; the empty one collides with nothing.
  if (!rb.shape_) rb.shape_ = std::make_unique<btEmptyShape>();
  rb.body_->setCollisionShape(rb.shape_.get());
  rb.ApplySettings();
  GameObject& go = rb.GetGameObject();
  rb.builtLayer_ = go.Layer();
  impl_->world.addRigidBody(rb.body_.get(), static_cast<int>(LayerBit(go.Layer())),
                            static_cast<int>(impl_->layers.MaskOf(go.Layer())));
  // Applied a second time because adding the body resets its gravity.
  rb.ApplySettings();
  rb.inWorld_ = true;
  rb.writtenVersion_ = 0;  // pose it from the transform at the next sync
}

// Sorts the object's colliders into body parts and standalone objects and rebuilds both. Only
// components registered with this world take part, and the first such Rigidbody is the one used.
void PhysicsWorld::Rebuild(GameObject& go) {
  Rigidbody* rb = nullptr;
  for (Rigidbody* r : go.GetComponents<Rigidbody>())
    if (r->world_ == this) {
      rb = r;
      break;
    }
  std::vector<Collider*> parts;
  for (Collider* c : go.GetComponents<Collider>()) {
    if (c->world_ != this) continue;
    // A body with a box and a trigger gets the box as its part, while the trigger becomes a
    // separate object that follows the transform.
    bool inBody = rb && !c->isTrigger && !dynamic_cast<TriangleMeshCollider*>(c);
    RemoveStandalone(*c);
    if (inBody)
      parts.push_back(c);
    else
      BuildStandalone(*c, rb != nullptr);
    c->inBody_ = inBody;
    // A snapshot of what the build depended on. Sync compares it with the current values to notice
    // changes that nobody reported.
    c->builtKey_ = c->Key();
    c->builtScale_ = c->GetTransform().LossyScale();
    c->builtTrigger_ = c->isTrigger;
    c->builtLayer_ = go.Layer();
  }
  if (rb) RebuildBody(*rb, parts);
}

void PhysicsWorld::RebuildDirty() {
  std::vector<Ref<GameObject>> dirty;
  // The list is taken out before it is walked, so marking an object during a rebuild cannot alter
  // the list in use; it waits for the next pass.
  dirty.swap(impl_->dirty);
  for (const Ref<GameObject>& r : dirty)
    if (GameObject* go = r.Get()) Rebuild(*go);
}

// ---------------------------------------------------------------------------
// Joints

void PhysicsWorld::DetachJoints(Rigidbody& rb) {
  // Drops constraints that use the body on either side. The joints stay registered without a
  // constraint, which is how AttachJoints knows to make them again.
  for (Ref<Joint>& r : impl_->joints) {
    Joint* j = r.Get();
    if (!j || !j->constraint_ || (j->builtA_ != &rb && j->builtB_ != &rb)) continue;
    impl_->world.removeConstraint(j->constraint_.get());
    j->constraint_.reset();
  }
}

void PhysicsWorld::AttachJoints() {
  // With dead entries gone, each Get in the loop below gives a live joint.
  std::erase_if(impl_->joints, [](const Ref<Joint>& r) { return !r; });
  for (Ref<Joint>& r : impl_->joints) {
    Joint* j = r.Get();
    if (j->constraint_) continue;
    Rigidbody* a = j->GetGameObject().GetComponent<Rigidbody>();
    if (!a) {
      if (!j->warned_) Log::Error(j->Type().name + " on \"" + j->GetGameObject().Name() + "\" needs a Rigidbody on its object");
      j->warned_ = true;
      continue;
    }
    Rigidbody* b = j->connectedBody.Get();
    // An empty id means the joint is tied to the world. An id that is set but does not resolve to
    // a body in the world makes the joint wait, rather than tying it to the world by mistake.
    if (!a->inWorld_ || (j->connectedBody.Id() != ObjectId{} && (!b || !b->inWorld_))) continue;
    const Transform& t = j->GetTransform();
    // An axis too short to normalise falls back to +X.
    Vector3 axis = j->FrameAxis().SqrMagnitude() > 1e-12f ? j->FrameAxis().Normalized() : Vector3::Right();
    btTransform frameA = ToBt(Vector3::Scale(t.LossyScale(), j->anchor), Quaternion::FromToRotation(Vector3::Right(), axis));
    btRigidBody& bodyB = b ? *b->body_ : btTypedConstraint::getFixedBody();
    if (!j->hasFrames_) {
      btTransform world = a->body_->getWorldTransform() * frameA;
      // Takes frame A to world space and then into the connected body's space. Unrotated, with
      // this body at x = 3, the anchor at 1 and the other body at 1, the joint is at 4 and frame B
      // at 3. It is stored once, so reattaching after a rebuild keeps the rest pose even if the
      // bodies have drifted.
      btTransform frameB = (b ? b->body_->getWorldTransform().inverse() : btTransform::getIdentity()) * world;
      j->framePositionB_ = FromBt(frameB.getOrigin());
      j->frameRotationB_ = FromBt(frameB.getRotation());
      j->hasFrames_ = true;
    }
    j->constraint_ = j->CreateConstraint(*a->body_, bodyB, frameA, ToBt(j->framePositionB_, j->frameRotationB_));
    // DetachJoints compares against these, so it finds the bodies the constraint really uses even
    // after connectedBody has been changed.
    j->builtA_ = a;
    j->builtB_ = b;
    // Bullet's second argument turns collision between the linked bodies off, hence the negation.
    impl_->world.addConstraint(j->constraint_.get(), !j->enableCollision);
  }
}

// ---------------------------------------------------------------------------
// The step

void PhysicsWorld::SyncTransforms() { Sync(0.0f); }

// Brings Bullet up to date with the components. Changes are found by comparison, since public
// fields and transforms can be changed without telling the world.
void PhysicsWorld::Sync(float dt) {
  (void)dt;
  // Each entry is resolved once here; nothing below can end a collider or
  // a body, so the plain pointers hold until the end of the call.
  std::vector<Collider*>& colliders = impl_->liveColliders;
  std::vector<Rigidbody*>& bodies = impl_->liveBodies;
  KeepLive(impl_->colliders, colliders);
  KeepLive(impl_->bodies, bodies);
  bool layersChanged = impl_->layers.Version() != impl_->layersVersion;
  impl_->layersVersion = impl_->layers.Version();
  for (Collider* c : colliders) {
    GameObject& go = c->GetGameObject();
    if (layersChanged || c->isTrigger != c->builtTrigger_ || go.Layer() != c->builtLayer_ ||
        c->GetTransform().LossyScale() != c->builtScale_ || c->Key() != c->builtKey_)
      MarkDirty(go);
  }
  // Checks bodies separately, so one whose object has no collider also picks up a layer change.
  for (Rigidbody* rb : bodies)
    if (layersChanged || rb->GetGameObject().Layer() != rb->builtLayer_) MarkDirty(rb->GetGameObject());
  // Rebuilding detaches joints, so attaching comes after it.
  RebuildDirty();
  AttachJoints();

  for (Collider* c : colliders) {
    if (!c->object_) continue;
    uint64_t version = c->GetTransform().PoseVersion();
    bool moved = version != c->syncedVersion_;
    // A moved solid collider counts as awake for this sync and returns to sleeping at the first
    // sync that finds it still.
    if (!c->isTrigger) c->object_->forceActivationState(moved ? ACTIVE_TAG : ISLAND_SLEEPING);
    if (!moved) continue;
    c->object_->setWorldTransform(ColliderPose(*c));
    // The bounds must follow the new pose, or pairs and queries would go on using the old place.
    impl_->world.updateSingleAabb(c->object_.get());
    c->syncedVersion_ = version;
  }
  for (Rigidbody* rb : bodies) {
    if (!rb->inWorld_) continue;
    const Transform& t = rb->GetTransform();
    uint64_t version = t.PoseVersion();
    // WriteBack records the version it produced, so only a transform changed since then gets past
    // this test.
    if (version == rb->writtenVersion_) continue;
    btTransform pose = ToBt(t.Position(), t.Rotation());
    rb->body_->setWorldTransform(pose);
    // A kinematic body keeps its previous pose as the interpolation pose:
    // Bullet derives the follow velocity from the two. A dynamic body is teleported.
    if (!rb->kinematic_) {
      rb->body_->setInterpolationWorldTransform(pose);
      rb->body_->activate(true);
    } else if (rb->writtenVersion_ == 0) {
      rb->body_->setInterpolationWorldTransform(pose);
    }
    impl_->world.updateSingleAabb(rb->body_.get());
    rb->writtenVersion_ = version;
  }
}

void PhysicsWorld::Simulate(float dt) {
  Sync(dt);
  for (Ref<Rigidbody>& r : impl_->bodies)
    if (Rigidbody* rb = r.Get(); rb->body_) {
      // Taken before the step because the solver changes velocities on impact; Gather reports the
      // speed from before the contact.
      rb->stepStartVelocity_ = FromBt(rb->body_->getLinearVelocity());
      rb->awakeAtStepStart_ = rb->body_->isActive();
    }
  // With 0 substeps Bullet advances exactly once by dt and carries no time over, as dt is already
  // a fixed step.
  impl_->world.stepSimulation(dt, 0, dt);
  WriteBack();
  Gather();
}

// Copies simulated poses to the transforms. Kinematic bodies are skipped, because their transforms
// drive them.
void PhysicsWorld::WriteBack() {
  std::vector<std::pair<int, Rigidbody*>>& dynamic = impl_->writeBackOrder;
  dynamic.clear();
  for (Ref<Rigidbody>& r : impl_->bodies) {
    Rigidbody* rb = r.Get();
    if (rb && rb->inWorld_ && !rb->kinematic_) dynamic.emplace_back(DepthOf(rb->GetTransform()), rb);
  }
  // Parents first, so a child's world pose is written after its parent moved.
  // (A stable insertion sort: the list is short, and std::stable_sort would
  // allocate its buffer in every step.)
  for (size_t i = 1; i < dynamic.size(); ++i) {
    const std::pair<int, Rigidbody*> moving = dynamic[i];
    size_t j = i;
    // The strict comparison keeps bodies of equal depth in registration order. Depths 2, 0, 1
    // become 0, 2, 1 and then 0, 1, 2.
    for (; j > 0 && dynamic[j - 1].first > moving.first; --j) dynamic[j] = dynamic[j - 1];
    dynamic[j] = moving;
  }
  for (auto& [depth, rb] : dynamic) {
    // Covers a body that fell asleep during this step as well as one that was woken in it.
    if (rb->awakeAtStepStart_ || rb->body_->isActive()) StillPairs::MarkSimulated(*rb->body_);
    const btTransform& pose = rb->body_->getWorldTransform();
    rb->GetTransform().SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
  }
  // Recorded after all poses are written, so the next Sync does not take these writes for outside
  // moves, which would teleport and wake the bodies.
  for (Ref<Rigidbody>& r : impl_->bodies)
    if (Rigidbody* rb = r.Get(); rb && rb->inWorld_ && !rb->kinematic_) rb->writtenVersion_ = rb->GetTransform().PoseVersion();
}

// Reports to the tracker at most one touch per contact manifold, taken from its deepest point.
void PhysicsWorld::Gather() {
  ContactTracker& tracker = impl_->tracker;
  tracker.BeginStep();
  auto StepStartVelocity = [](const Collider& c) {
    Rigidbody* rb = c.AttachedRigidbody();
    // A collider without a body counts as standing still, even if its transform was moved.
    return rb ? rb->stepStartVelocity_ : Vector3::Zero();
  };
  btDispatcher* dispatcher = impl_->world.getDispatcher();
  int n = dispatcher->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    int points = m->getNumContacts();
    // Bullet keeps a manifold while the bounds overlap, even when it holds no contact points.
    if (points == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    bool trigger = (o0->getCollisionFlags() | o1->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE;
    int deepest = 0;
    for (int p = 1; p < points; ++p)
      if (m->getContactPoint(p).getDistance() < m->getContactPoint(deepest).getDistance()) deepest = p;
    const btManifoldPoint& pt = m->getContactPoint(deepest);
    // A gap of 0.003 still counts between solids, whose limit is 0.005, but not for a trigger,
    // whose limit is 0.001.
    if (pt.getDistance() > (trigger ? kTriggerTouch : kContactDepth)) continue;
    Collider* a = impl_->ColliderAt(o0, pt.m_index0);
    Collider* b = impl_->ColliderAt(o1, pt.m_index1);
    // Skips stale body parts, which map to null, and colliders that have been switched off since
    // they were built.
    if (!a || !b || a == b || !a->IsActiveAndEnabled() || !b->IsActiveAndEnabled()) continue;
    if (trigger && !HasBody(o0) && !HasBody(o1)) continue;
    tracker.Touch(*a, *b, trigger, FromBt(pt.getPositionWorldOnA()), FromBt(pt.getPositionWorldOnB()),
                  FromBt(pt.m_normalWorldOnB), StepStartVelocity(*a) - StepStartVelocity(*b));
  }
}

void PhysicsWorld::DeliverEvents() { impl_->tracker.Deliver(); }

// ---------------------------------------------------------------------------
// Queries

namespace {

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, uint32_t mask, QueryTriggers triggers)
      : ClosestRayResultCallback(from, to), mask_(mask), triggers_(triggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return PassesQuery(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask_, triggers_);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a compound, Bullet puts the child index into the triangle index field. Bullet reports a
    // hit only if it is nearer than the last, so the value left at the end belongs to the closest
    // one.
    childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  int childIndex = -1;
  uint32_t mask_;
  QueryTriggers triggers_;
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  OverlapCallback(const btCollisionObject* self, uint32_t mask, QueryTriggers triggers)
      : self_(self), mask_(mask), triggers_(triggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return PassesQuery(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask_, triggers_);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet also reports points that are still apart; exact touching, at 0, counts as overlap.
    if (cp.getDistance() > 0) return 0;
    // The probe can arrive on either side, so the other object and its index are picked by
    // comparison. One collider may be listed several times.
    bool firstIsSelf = w0->getCollisionObject() == self_;
    hits.emplace_back(firstIsSelf ? w1->getCollisionObject() : w0->getCollisionObject(), firstIsSelf ? index1 : index0);
    return 0;
  }
  const btCollisionObject* self_;
  uint32_t mask_;
  QueryTriggers triggers_;
  std::vector<std::pair<const btCollisionObject*, int>> hits;
};

}  // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit, uint32_t layerMask,
                           QueryTriggers triggers) {
  // Written as a negation so that a NaN distance is refused too. When the method returns false,
  // hit is left unchanged.
  if (direction.SqrMagnitude() < 1e-12f || !(maxDistance > 0)) return false;
  SyncTransforms();
  Vector3 to = origin + direction.Normalized() * maxDistance;
  RayCallback cb(ToBt(origin), ToBt(to), layerMask, triggers);
  impl_->world.rayTest(ToBt(origin), ToBt(to), cb);
  if (!cb.hasHit()) return false;
  Collider* c = impl_->ColliderAt(cb.m_collisionObject, cb.childIndex);
  if (!c) return false;
  hit.collider = c;
  hit.rigidbody = c->AttachedRigidbody();
  hit.point = FromBt(cb.m_hitPointWorld);
  hit.normal = FromBt(cb.m_hitNormalWorld).Normalized();
  // The fraction runs along the whole ray: 0.25 of a 20 m ray is 5 m.
  hit.distance = cb.m_closestHitFraction * maxDistance;
  return true;
}

// Makes results independent of the order in which Bullet found them. Serials are unique to a
// collider, so sorting puts duplicates side by side for unique: 5, 2, 5 becomes 2, 5.
std::vector<Collider*> PhysicsWorld::InRegistrationOrder(std::vector<Collider*> found) {
  std::sort(found.begin(), found.end(), [](Collider* a, Collider* b) { return a->serial_ < b->serial_; });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 centre, float radius, uint32_t layerMask,
                                                   QueryTriggers triggers) {
  // Refuses negative and NaN radii; a radius of 0 is allowed.
  if (!(radius >= 0)) return {};
  SyncTransforms();
  btSphereShape shape(radius);
  // The probe lives on the stack and is never added to the world; contactTest only compares it
  // with the objects there.
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(ToBt(centre, Quaternion::Identity()));
  OverlapCallback cb(&probe, layerMask, triggers);
  impl_->world.contactTest(&probe, cb);
  std::vector<Collider*> out;
  for (auto& [o, index] : cb.hits)
    if (Collider* c = impl_->ColliderAt(o, index)) out.push_back(c);
  return InRegistrationOrder(std::move(out));
}

std::vector<Collider*> PhysicsWorld::OverlapBox(Vector3 centre, Vector3 halfExtents, Quaternion rotation,
                                                uint32_t layerMask, QueryTriggers triggers) {
  SyncTransforms();
  // Negative half extents are taken by size, so a mirrored box still works.
  btBoxShape shape(btVector3(std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)));
  // Removes Bullet's default collision margin from the box used for the test.
  shape.setMargin(0.0f);
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(ToBt(centre, rotation));
  OverlapCallback cb(&probe, layerMask, triggers);
  impl_->world.contactTest(&probe, cb);
  std::vector<Collider*> out;
  for (auto& [o, index] : cb.hits)
    if (Collider* c = impl_->ColliderAt(o, index)) out.push_back(c);
  return InRegistrationOrder(std::move(out));
}

}  // namespace Engine
