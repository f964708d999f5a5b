#include "engine/physics/StillPairs.h"

#include <cstdint>

#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>

#include "engine/physics/TriggerDepthSolver.h"

namespace Engine::StillPairs {
namespace {

bool IsTrigger(const btCollisionObject* o) { return !o->hasContactResponse(); }

// Both revisions in one word; the top bit marks a word we wrote.
uintptr_t Stamp(const btCollisionObject* a, const btCollisionObject* b) {
  static_assert(sizeof(uintptr_t) >= 8, "two revisions need a 64-bit word");
  uint64_t ra = static_cast<uint32_t>(a->getUpdateRevisionInternal()) & 0x7fffffffu;
  uint64_t rb = static_cast<uint32_t>(b->getUpdateRevisionInternal());
  return static_cast<uintptr_t>((uint64_t{1} << 63) | (ra << 32) | rb);
}

const btCollisionObject* Side0(const btBroadphasePair& p) { return static_cast<const btCollisionObject*>(p.m_pProxy0->m_clientObject); }
const btCollisionObject* Side1(const btBroadphasePair& p) { return static_cast<const btCollisionObject*>(p.m_pProxy1->m_clientObject); }

// A shapeless body (btEmptyShape) against a convex shape or another
// non-compound one: Bullet's algorithm for it never finds a contact, and
// keeps the pair's (empty) manifold itself.
bool NeverTouches(const btCollisionObject* a, const btCollisionObject* b) {
  int ta = a->getCollisionShape()->getShapeType();
  int tb = b->getCollisionShape()->getShapeType();
  return (ta == EMPTY_SHAPE_PROXYTYPE && tb != COMPOUND_SHAPE_PROXYTYPE) ||
         (tb == EMPTY_SHAPE_PROXYTYPE && ta != COMPOUND_SHAPE_PROXYTYPE);
}

// Bullet keeps a pair's contact points from step to step and drops one only
// once it drifted past a threshold (or the broadphase drops the pair, a few
// pairs per step in turn), so a trigger pair could go on overlapping on a
// point its sides left steps ago. A trigger pair's points are dropped before
// each test: its result is that step's test alone. Solid pairs keep theirs
// (the solver needs them from step to step).
void ForgetLastTest(btBroadphasePair& pair) {
  static btManifoldArray manifolds;  // kept between calls (physics runs on one thread)
  manifolds.resize(0);
  pair.m_algorithm->getAllContactManifolds(manifolds);
  for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
}

TriggerDepthSolver& SharedTriggerSolver() {
  static TriggerDepthSolver solver;  // physics runs on one thread
  return solver;
}

// Counts the points a test offers the manifold (kept or not).
struct CountingResult : btManifoldResult {
  using btManifoldResult::btManifoldResult;
  int offered = 0;
  void addContactPoint(const btVector3& normalOnBInWorld, const btVector3& pointInWorld, btScalar depth) override {
    ++offered;
    btManifoldResult::addContactPoint(normalOnBInWorld, pointInWorld, depth);
  }
};

// A trigger pair's test, as Bullet's default near callback does it, but on
// an empty manifold and without EPA where cores overlap. When that
// shortcut was taken and the test made more than one point, the points'
// depths decide which one Gather reads (and which a full manifold keeps),
// so the pair is tested again with EPA.
void TestTrigger(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  btCollisionObject* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  btCollisionObject* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  btCollisionObjectWrapper w0(nullptr, o0->getCollisionShape(), o0, o0->getWorldTransform(), -1, -1);
  btCollisionObjectWrapper w1(nullptr, o1->getCollisionShape(), o1, o1->getWorldTransform(), -1, -1);
  if (!pair.m_algorithm) pair.m_algorithm = dispatcher.findAlgorithm(&w0, &w1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
  if (!pair.m_algorithm) return;
  ForgetLastTest(pair);
  TriggerDepthSolver& solver = SharedTriggerSolver();
  solver.ResetShortcuts();
  solver.SetTriggerTest(true);
  CountingResult quick(&w0, &w1);
  pair.m_algorithm->processCollision(&w0, &w1, info, &quick);
  solver.SetTriggerTest(false);
  if (solver.Shortcuts() == 0 || quick.offered <= 1) return;
  ForgetLastTest(pair);
  btManifoldResult full(&w0, &w1);
  pair.m_algorithm->processCollision(&w0, &w1, info, &full);
}

// Bullet's own narrow phase of the pair, on a fresh slate for a trigger pair.
void Test(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  if ((IsTrigger(Side0(pair)) || IsTrigger(Side1(pair))) && info.m_dispatchFunc == btDispatcherInfo::DISPATCH_DISCRETE) {
    if (dispatcher.needsCollision(Side0(pair), Side1(pair))) TestTrigger(pair, dispatcher, info);
    return;
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

bool IsStill(const btBroadphasePair& pair) {
  const btCollisionObject* a = Side0(pair);
  const btCollisionObject* b = Side1(pair);
  if (!pair.m_algorithm || !(IsTrigger(a) || IsTrigger(b))) return false;
  return reinterpret_cast<uintptr_t>(pair.m_internalInfo1) == Stamp(a, b);
}

void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  if (IsStill(pair)) return;
  if (pair.m_algorithm && NeverTouches(Side0(pair), Side1(pair))) return;
  Test(pair, dispatcher, info);
  // Bullet tests a pair only when one side is awake; a pair it left alone
  // keeps the stamp of its last test.
  if (pair.m_algorithm && dispatcher.needsCollision(Side0(pair), Side1(pair)))
    pair.m_internalInfo1 = reinterpret_cast<void*>(Stamp(Side0(pair), Side1(pair)));
}

void EveryPairCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  Test(pair, dispatcher, info);
}

void UseTriggerSolver(btDefaultCollisionConfiguration& config) {
  auto* convex = static_cast<btConvexConvexAlgorithm::CreateFunc*>(
      config.getCollisionAlgorithmCreateFunc(CONVEX_HULL_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE));
  convex->m_pdSolver = &SharedTriggerSolver();
}

void MarkSimulated(btRigidBody& body) { body.setWorldTransform(btTransform(body.getWorldTransform())); }

}  // namespace Engine::StillPairs
