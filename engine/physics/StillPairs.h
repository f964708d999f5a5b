#pragma once
// StillPairs: the narrow phase of a trigger pair is skipped in a step where
// neither side moved since the pair was last tested: its contact manifold
// from that test still holds, and Gather reads it as before.
//
// "Moved" is Bullet's update revision of each collision object, which every
// setWorldTransform bumps (our sync for colliders and kinematic bodies). The
// simulation moves dynamic bodies without it, so the world bumps a dynamic
// body's revision itself after any step it may have moved in
// (MarkSimulated). The revisions a pair was tested at live in the pair's
// spare word (btBroadphasePair::m_internalInfo1: Bullet leaves it alone and
// marks it for removal, which would stop this from compiling, not from working).
// A pair of a shapeless body (all its colliders off) with anything but a
// compound shape is tested once, when it is made: it never touches.
// Other solid pairs always go through Bullet's own narrow phase: the solver
// writes into their manifolds. A trigger pair that is tested starts from an
// empty manifold, so what Gather reads is that one test (never points kept
// from earlier steps), and a kept result is exactly the last test's.

class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btRigidBody;
struct btBroadphasePair;
struct btDispatcherInfo;

namespace Engine::StillPairs {

// The dispatcher's near callback: Bullet's default one, unless the pair is
// a trigger pair tested before at the sides' present revisions.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

// The same without skipping: every pair is tested in every step. Either way
// a trigger pair's result is that test alone (its old points are dropped
// first); solid pairs keep Bullet's persistent points.
void EveryPairCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

// Whether the pair would be skipped now (for tests and the debug view).
bool IsStill(const btBroadphasePair& pair);

// Makes the config's convex pair test use the trigger depth solver
// (TriggerDepthSolver): Bullet's own for solid pairs, no EPA for trigger
// pairs that overlap once. Call before any pair is tested.
void UseTriggerSolver(btDefaultCollisionConfiguration& config);

// Call after each step for a dynamic body that was awake before or after
// it: the simulation may have moved it.
void MarkSimulated(btRigidBody& body);

}  // namespace Engine::StillPairs
