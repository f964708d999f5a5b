/*
 * Stands in for Bullet's convex algorithm and decides per call which test a pair gets. Install
 * redirects the dispatcher's table to CreateFunc, which makes one instance per pair;
 * processCollision then tries ProcessTrigger for trigger pairs and hands everything else,
 * including undecided GJK runs, to a wrapped algorithm made on first need. Contacts go into the
 * manifold given at construction or, without one, into a manifold taken from the dispatcher and
 * released in the destructor.
 */
#include "engine/physics/TriggerOverlapAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <new>

namespace Engine {
namespace {

bool IsTriggerPair(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b) {
  // The flags are ORed, so one trigger side is enough.
  return ((a->getCollisionObject()->getCollisionFlags() | b->getCollisionObject()->getCollisionFlags()) &
          btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

}  // namespace

btCollisionAlgorithm* TriggerOverlapAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper*, const btCollisionObjectWrapper*) {
  // The memory belongs to the dispatcher, so the object is built in place and has to end with an
  // explicit destructor call and freeCollisionAlgorithm, not delete.
  void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerOverlapAlgorithm));
  return new (memory) TriggerOverlapAlgorithm(ci, solid);
}

void TriggerOverlapAlgorithm::Install(btCollisionDispatcher& dispatcher, btDefaultCollisionConfiguration& config,
                                      CreateFunc& func) {
  btCollisionAlgorithmCreateFunc* convex =
      config.getCollisionAlgorithmCreateFunc(CONVEX_HULL_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE);
  func.solid = convex;
  // Comparing pointers picks out just the shape pairs that share the convex create function; pairs
  // with a dedicated algorithm keep it. Both (a, b) and (b, a) are visited because the table is
  // ordered. The lookup reads the config while the registration changes the dispatcher, so a
  // second Install still finds Bullet's function and does not wrap this one.
  for (int a = 0; a < CONCAVE_SHAPES_START_HERE; ++a)
    for (int b = 0; b < CONCAVE_SHAPES_START_HERE; ++b)
      if (config.getCollisionAlgorithmCreateFunc(a, b) == convex) dispatcher.registerCollisionCreateFunc(a, b, &func);
}

TriggerOverlapAlgorithm::TriggerOverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                                 btCollisionAlgorithmCreateFunc* solid)
    : btCollisionAlgorithm(ci), solidFunc_(solid), sharedManifold_(ci.m_manifold) {}

TriggerOverlapAlgorithm::~TriggerOverlapAlgorithm() {
  if (solid_) {
    solid_->~btCollisionAlgorithm();
    m_dispatcher->freeCollisionAlgorithm(solid_);
  }
  // A shared manifold is not released here: it belongs to whoever passed it in.
  if (ownManifold_) m_dispatcher->releaseManifold(ownManifold_);
}

btCollisionAlgorithm* TriggerOverlapAlgorithm::Solid(const btCollisionObjectWrapper* body0,
                                                      const btCollisionObjectWrapper* body1) {
  if (!solid_) {
    btCollisionAlgorithmConstructionInfo ci(m_dispatcher, 0);
    // Passing the shared manifold on makes the wrapped algorithm write where the pair's creator
    // expects its points; with null it obtains its own.
    ci.m_manifold = sharedManifold_;
    solid_ = solidFunc_->CreateCollisionAlgorithm(ci, body0, body1);
  }
  return solid_;
}

void TriggerOverlapAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                               const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                                               btManifoldResult* result) {
  if (IsTriggerPair(body0, body1) && ProcessTrigger(body0, body1, result)) return;
  Solid(body0, body1)->processCollision(body0, body1, info, result);
}

bool TriggerOverlapAlgorithm::ProcessTrigger(const btCollisionObjectWrapper* body0,
                                             const btCollisionObjectWrapper* body1, btManifoldResult* result) {
  const auto* shape0 = static_cast<const btConvexShape*>(body0->getCollisionShape());
  const auto* shape1 = static_cast<const btConvexShape*>(body1->getCollisionShape());
  const btTransform& pose0 = body0->getWorldTransform();
  const btTransform& pose1 = body1->getWorldTransform();
  // GJK on the shapes without their margins (a sphere is its centre, a
  // capsule its segment), then the margins added back.
  btGjkEpaSolver2::sResults gjk;
  // Distance returns true for cores that are apart. False means overlapping cores only when the
  // status is Penetrating; any other status is a GJK failure, which the caller passes to the solid
  // algorithm.
  const bool separated = btGjkEpaSolver2::Distance(shape0, pose0, shape1, pose1, pose1.getOrigin() - pose0.getOrigin(), gjk);
  if (!separated && gjk.status != btGjkEpaSolver2::sResults::Penetrating) return false;
  const btScalar margins = shape0->getMargin() + shape1->getMargin();

  btPersistentManifold* manifold = sharedManifold_;
  if (!manifold) {
    if (!ownManifold_) ownManifold_ = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
    manifold = ownManifold_;
    manifold->clearManifold();  // each step says afresh whether they overlap
  }
  // Set even when no point follows, so the result refers to this pair's manifold; addContactPoint
  // needs it in place first.
  result->setPersistentManifold(manifold);
  // Two spheres of radius 0.5 have margins of 1.0 in total: with centres 1.2 apart they leave here
  // without a point, with centres 0.8 apart they report a distance of -0.2. Exactly 1.0 counts as
  // touching.
  if (separated && gjk.distance > margins) return true;
  // Where they overlap matters to no one (trigger events name the colliders
  // only): a point on the second shape and the direction between the cores.
  const btVector3 normal = separated && gjk.distance > SIMD_EPSILON ? gjk.normal : btVector3(0, 1, 0);
  const btVector3 onSecond = separated ? gjk.witnesses[1] + normal * shape1->getMargin() : pose1.getOrigin();
  const btScalar distance = separated ? gjk.distance - margins : -margins;
  result->addContactPoint(normal, onSecond, distance);
  return true;
}

btScalar TriggerOverlapAlgorithm::calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1,
                                                        const btDispatcherInfo& info, btManifoldResult* result) {
  // (The engine turns no continuous detection on: Bullet never asks.)
  return solid_ ? solid_->calculateTimeOfImpact(body0, body1, info, result) : btScalar(1);
}

void TriggerOverlapAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
  // A pair that has been through both paths can list two manifolds.
  if (ownManifold_) manifolds.push_back(ownManifold_);
  if (solid_) solid_->getAllContactManifolds(manifolds);
}

}  // namespace Engine
