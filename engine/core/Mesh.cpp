/*
 * Derives counts, bounds, normals and a joined index list from a mesh's arrays, and checks that
 * the arrays agree. Bounds and normals are stored results, so they go stale when positions or
 * triangles change until they are recalculated.
 */
#include "engine/core/Mesh.h"

namespace Engine {

size_t Mesh::TriangleCount() const {
  size_t n = 0;
  for (const auto& s : submeshes) n += s.size() / 3;
  return n;
}

void Mesh::RecalculateBounds() {
  if (positions.empty()) {
    bounds_ = Bounds{};
    return;
  }
  Vector3 mn = positions[0], mx = positions[0];
  for (const Vector3& p : positions) {
    mn = Vector3::Min(mn, p);
    mx = Vector3::Max(mx, p);
  }
  bounds_.SetMinMax(mn, mx);
}

void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), Vector3::Zero());
  for (const auto& s : submeshes)
    for (size_t i = 0; i + 2 < s.size(); i += 3) {
      uint32_t a = s[i], b = s[i + 1], c = s[i + 2];
      // Skips triangles with an out-of-range index, so a mesh that Validate would reject doesn't
      // cause a read past the positions.
      if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
      // The cross product is twice as long as the triangle's area, which gives the weighting:
      // areas 3 and 1 add vectors of length 6 and 2.
      Vector3 n = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
      normals[a] += n;
      normals[b] += n;
      normals[c] += n;
    }
  for (Vector3& n : normals) n = n.Normalized();
}

// Stops at the first problem found; `why` may be null and is left untouched on success.
bool Mesh::Validate(std::string* why) const {
  auto fail = [why](std::string m) {
    if (why) *why = std::move(m);
    return false;
  };
  size_t n = positions.size();
  if (!normals.empty() && normals.size() != n) return fail("normals: " + std::to_string(normals.size()) + " for " + std::to_string(n) + " vertices");
  if (!uvs.empty() && uvs.size() != n) return fail("uvs: " + std::to_string(uvs.size()) + " for " + std::to_string(n) + " vertices");
  if (!colors.empty() && colors.size() != n) return fail("colors: " + std::to_string(colors.size()) + " for " + std::to_string(n) + " vertices");
  for (size_t s = 0; s < submeshes.size(); ++s) {
    if (submeshes[s].size() % 3 != 0) return fail("submesh " + std::to_string(s) + " is not a whole number of triangles");
    for (uint32_t i : submeshes[s])
      if (i >= n) return fail("submesh " + std::to_string(s) + " has index " + std::to_string(i) + " past " + std::to_string(n) + " vertices");
  }
  return true;
}

std::vector<uint32_t> Mesh::AllIndices() const {
  std::vector<uint32_t> out;
  for (const auto& s : submeshes) out.insert(out.end(), s.begin(), s.end());
  return out;
}

}  // namespace Engine
