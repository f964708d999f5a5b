#pragma once
// PhysicsDebugView: draws every collision volume of a Bullet world into the
// DebugDraw lines, at the poses of the last physics step (what the
// simulation saw), coloured by kind. Private to engine/physics.
#include "engine/math/Color.h"

class btCollisionWorld;
class btCollisionObject;

namespace Engine {

class DebugDraw;

class PhysicsDebugView {
 public:
  static constexpr Color kTrigger{1.0f, 0.8f, 0.1f, 1.0f};
  static constexpr Color kStatic{0.6f, 0.6f, 0.65f, 1.0f};
  static constexpr Color kDynamic{0.2f, 1.0f, 0.3f, 1.0f};
  static constexpr Color kKinematic{0.3f, 0.6f, 1.0f, 1.0f};
  static constexpr Color kSleeping{0.1f, 0.45f, 0.15f, 1.0f};

  static void Draw(btCollisionWorld& world, DebugDraw& out);
  static Color ColorOf(const btCollisionObject& o);
};

}  // namespace Engine
