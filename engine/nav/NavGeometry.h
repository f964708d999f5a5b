#pragma once
// NavGeometry: world-space triangles that a navigation mesh is built from.
// Either winding counts as the upper side: a triangle whose normal points
// down is flipped when added, so content need not care how its floors wind.
#include <cstdint>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Mesh;

struct NavGeometry {
  std::vector<float> vertices;  // x, y, z per vertex
  std::vector<int> triangles;   // three vertex indices per triangle

  size_t VertexCount() const { return vertices.size() / 3; }
  size_t TriangleCount() const { return triangles.size() / 3; }
  bool Empty() const { return triangles.empty(); }

  void AddTriangle(Vector3 a, Vector3 b, Vector3 c);
  // Every triangle of `mesh`, placed by `localToWorld`.
  void AddMesh(const Mesh& mesh, const Matrix4x4& localToWorld);
  // An axis-aligned box (all six faces), centre and full size in world space.
  void AddBox(Vector3 centre, Vector3 size);
  // Bounds of every vertex; false when there is none.
  bool Bounds(Vector3& min, Vector3& max) const;
};

}  // namespace Engine
