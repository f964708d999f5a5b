#pragma once
// NavDebugView: draws the live navigation mesh (its polygon outlines, lifted
// a little off the floor), every agent's circle and the path still ahead of
// it, and every obstacle's avoidance circle into the DebugDraw lines.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Engine {

class DebugDraw;
class NavSystem;

class NavDebugView {
 public:
  static constexpr Color kMesh{0.0f, 0.8f, 0.8f, 1.0f};
  static constexpr Color kAgent{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr Color kPath{1.0f, 0.2f, 0.9f, 1.0f};
  static constexpr Color kObstacle{1.0f, 0.45f, 0.1f, 1.0f};
  static constexpr float kLift = 0.05f;  // above the surface, so lines are not lost in it

  // `meshEdges` are the live mesh's outlines (pairs of points), kept by the
  // system between mesh changes.
  static void Draw(const NavSystem& nav, const std::vector<Vector3>& meshEdges, DebugDraw& out);
};

}  // namespace Engine
