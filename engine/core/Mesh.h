#pragma once
// Mesh: triangle geometry on the CPU (no GL), shared by physics, shattering
// and the renderer. One index list per submesh; indices are 0-based into the
// vertex arrays. Optional arrays are empty or as long as `positions`.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Mesh {
 public:
  std::string name;
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  std::vector<Color> colors;
  std::vector<std::vector<uint32_t>> submeshes;

  size_t VertexCount() const { return positions.size(); }
  size_t TriangleCount() const;
  const Bounds& GetBounds() const { return bounds_; }
  void RecalculateBounds();
  // Flat per-vertex normals from the triangles (area-weighted average).
  void RecalculateNormals();
  // False (with a reason) when an index is out of range, a submesh is not a
  // whole number of triangles, or an optional array has the wrong length.
  bool Validate(std::string* why = nullptr) const;
  // All submeshes' triangles, in order.
  std::vector<uint32_t> AllIndices() const;

 private:
  Bounds bounds_;
};

}  // namespace Engine
