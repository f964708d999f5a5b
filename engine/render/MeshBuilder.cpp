/*
 * Vertices gather in mesh_ and their indices in indices_ until Build moves both into one shared
 * mesh. Lathed, appended and single triangles all end in AddTriangle, which keeps positions,
 * normals and colours the same length. The current colour is builder state: it applies to
 * triangles added after it is set, and it survives Build.
 */
#include "engine/render/MeshBuilder.h"

#include <cmath>
#include <utility>

#include "engine/math/Mathf.h"

namespace Engine {

void MeshBuilder::AddTriangle(Vector3 a, Vector3 b, Vector3 c) {
  Vector3 n = Vector3::Cross(b - a, c - a).Normalized();
  uint32_t base = static_cast<uint32_t>(mesh_.positions.size());
  for (Vector3 p : {a, b, c}) {
    mesh_.positions.push_back(p);
    mesh_.normals.push_back(n);
    mesh_.colors.push_back(color_);
  }
  indices_.insert(indices_.end(), {base, base + 1, base + 2});
}

void MeshBuilder::AddOutwardTriangle(Vector3 a, Vector3 b, Vector3 c, Vector3 inside) {
  // Only the sign of the dot product matters, so this normal stays unnormalized. Exchanging b and
  // c reverses the cross product and so turns the face round.
  Vector3 n = Vector3::Cross(b - a, c - a);
  Vector3 centroid = (a + b + c) / 3.0f;
  if (Vector3::Dot(n, centroid - inside) < 0.0f)
    AddTriangle(a, c, b);
  else
    AddTriangle(a, b, c);
}

void MeshBuilder::Lathe(const std::vector<Vector2>& profile, int segments) {
  if (profile.size() < 2 || segments < 3) return;
  // The inside point for orientation: the middle of the profile's height.
  float yMid = (profile.front().y + profile.back().y) * 0.5f;
  Vector3 inside{0, yMid, 0};
  auto at = [&](size_t ring, int seg) {
    // The modulo brings the last side back to angle 0: with 12 segments, seg 12 lands exactly on
    // the vertices of seg 0 and the seam closes without a rounding gap.
    float ang = 2.0f * Mathf::PI * static_cast<float>(seg % segments) / static_cast<float>(segments);
    float r = profile[ring].x;
    return Vector3{r * std::cos(ang), profile[ring].y, r * std::sin(ang)};
  };
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    // A ring of radius 0 is a single point, so its band needs one triangle per side instead of
    // two. Two such rings in a row enclose no surface.
    bool lowPoint = profile[i].x <= 0.0f, highPoint = profile[i + 1].x <= 0.0f;
    if (lowPoint && highPoint) continue;
    for (int j = 0; j < segments; ++j) {
      Vector3 p00 = at(i, j), p01 = at(i, j + 1), p10 = at(i + 1, j), p11 = at(i + 1, j + 1);
      if (lowPoint) {
        AddOutwardTriangle(p00, p11, p10, inside);
      } else if (highPoint) {
        AddOutwardTriangle(p00, p01, p10, inside);
      } else {
        AddOutwardTriangle(p00, p01, p11, inside);
        AddOutwardTriangle(p00, p11, p10, inside);
      }
    }
  }
}

void MeshBuilder::Append(const Mesh& part, const Matrix4x4& m, Color tint) {
  // A mirroring matrix flips the winding: swap two corners to keep the front.
  bool mirrored = Vector3::Dot(Vector3::Cross(m.MultiplyVector({1, 0, 0}), m.MultiplyVector({0, 1, 0})),
                               m.MultiplyVector({0, 0, 1})) < 0.0f;
  Color saved = color_;
  for (const auto& sub : part.submeshes)
    for (size_t i = 0; i + 2 < sub.size(); i += 3) {
      uint32_t idx[3] = {sub[i], sub[i + 1], sub[i + 2]};
      if (mirrored) std::swap(idx[1], idx[2]);
      bool valid = idx[0] < part.positions.size() && idx[1] < part.positions.size() && idx[2] < part.positions.size();
      if (!valid) continue;  // Mesh::Validate reports these; skip rather than read past the end
      // Taken before AddTriangle grows the arrays, so the loop below can find the three new
      // vertices.
      uint32_t base = static_cast<uint32_t>(mesh_.positions.size());
      AddTriangle(m.MultiplyPoint3x4(part.positions[idx[0]]), m.MultiplyPoint3x4(part.positions[idx[1]]),
                  m.MultiplyPoint3x4(part.positions[idx[2]]));
      // AddTriangle has just written the builder's colour; this replaces it. Corner k still
      // matches idx[k] because any mirror swap was done on idx itself.
      for (int k = 0; k < 3; ++k)
        mesh_.colors[base + static_cast<uint32_t>(k)] =
            (part.colors.size() == part.positions.size() ? part.colors[idx[k]] : saved) * tint;
    }
  color_ = saved;
}

std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) {
  auto out = std::make_shared<Mesh>(std::move(mesh_));
  out->name = std::move(name);
  out->submeshes = {std::move(indices_)};
  out->RecalculateBounds();
  // A moved-from mesh has no guaranteed content, so both stores are reset before the builder is
  // used again.
  mesh_ = Mesh{};
  indices_.clear();
  return out;
}

}  // namespace Engine
