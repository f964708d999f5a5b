#pragma once
// Conversions between the engine's math types and Bullet's (private to
// engine/physics). The engine's quaternion product and rotation are the
// standard ones, so values pass through unchanged.
#include <btBulletDynamicsCommon.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform ToBt(Vector3 p, Quaternion q) { return btTransform(ToBt(q), ToBt(p)); }

// What a btCollisionObject's user index says it belongs to.
enum BulletOwner : int { kOwnerCollider = 1, kOwnerRigidbody = 2 };

}  // namespace Engine
