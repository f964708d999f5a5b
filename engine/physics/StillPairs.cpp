#include "engine/physics/StillPairs.h"

#include <cstdint>

#include <btBulletDynamicsCommon.h>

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
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
  // Bullet tests a pair only when one side is awake; a pair it left alone
  // keeps the stamp of its last test.
  if (pair.m_algorithm && dispatcher.needsCollision(Side0(pair), Side1(pair)))
    pair.m_internalInfo1 = reinterpret_cast<void*>(Stamp(Side0(pair), Side1(pair)));
}

void MarkSimulated(btRigidBody& body) { body.setWorldTransform(btTransform(body.getWorldTransform())); }

}  // namespace Engine::StillPairs
