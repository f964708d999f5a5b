/*
 * Round shapes are written as a (radius, height) profile that MeshBuilder::Lathe spins about Y,
 * while the box and the plane are quads split into two triangles each. In both cases the winding
 * is settled by a point on the inner side, so corner order here need not be outward. Each call
 * fills its own builder and shares no state. Create translates a size vector into the arguments of
 * the matching shape.
 */
#include "engine/render/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/render/MeshBuilder.h"

namespace Engine {

std::shared_ptr<Mesh> PrimitiveMesh::Box(Vector3 size, Color color) {
  MeshBuilder b;
  b.SetColor(color);
  Vector3 h = size * 0.5f;
  Vector3 c[8];
  // The bits of i choose the signs: corner 5 (binary 101) is at +x, -y, +z.
  for (int i = 0; i < 8; ++i) c[i] = {(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
  // Faces as corner quads; AddOutwardTriangle turns each to face away from the centre.
  const int faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
  // Each row walks round its face's rim, so the cut from the first corner to the third splits the
  // quad without overlap.
  for (const auto& f : faces) {
    b.AddOutwardTriangle(c[f[0]], c[f[1]], c[f[2]], Vector3::Zero());
    b.AddOutwardTriangle(c[f[0]], c[f[2]], c[f[3]], Vector3::Zero());
  }
  return b.Build("Box");
}

std::shared_ptr<Mesh> PrimitiveMesh::Sphere(float radius, Color color, int segments, int rings) {
  // With a single ring both profile points would be poles, and Lathe would produce nothing.
  rings = std::max(rings, 2);
  std::vector<Vector2> profile;
  for (int i = 0; i <= rings; ++i) {
    float phi = -Mathf::PI * 0.5f + Mathf::PI * static_cast<float>(i) / static_cast<float>(rings);
    // The poles get an exact 0, so Lathe sees a point there whatever rounding the cosine leaves.
    float r = (i == 0 || i == rings) ? 0.0f : radius * std::cos(phi);
    profile.push_back({r, radius * std::sin(phi)});
  }
  MeshBuilder b;
  b.SetColor(color);
  b.Lathe(profile, std::max(segments, 3));
  return b.Build("Sphere");
}

std::shared_ptr<Mesh> PrimitiveMesh::Cylinder(float radius, float height, Color color, int segments) {
  float h = height * 0.5f;
  MeshBuilder b;
  b.SetColor(color);
  // Bottom centre, bottom rim, top rim, top centre: both discs and the wall come from one profile.
  // With 12 sides that makes 12 + 24 + 12 = 48 triangles.
  b.Lathe({{0, -h}, {radius, -h}, {radius, h}, {0, h}}, std::max(segments, 3));
  return b.Build("Cylinder");
}

std::shared_ptr<Mesh> PrimitiveMesh::Capsule(float radius, float height, Color color, int segments) {
  // Radius 0.5 and height 2 give 0.5, so the caps end at -1 and +1. A height below the diameter
  // gives 0, and the shape becomes a sphere taller than asked.
  float half = std::max(height * 0.5f - radius, 0.0f);  // half length of the straight part
  const int capRings = 3;
  std::vector<Vector2> profile;
  for (int i = 0; i <= capRings; ++i) {  // bottom cap, pole to equator
    float phi = -Mathf::PI * 0.5f + Mathf::PI * 0.5f * static_cast<float>(i) / capRings;
    profile.push_back({i == 0 ? 0.0f : radius * std::cos(phi), -half + radius * std::sin(phi)});
  }
  // Starting again at the equator repeats the full radius at the upper height; the band between
  // the two equal rings is the straight wall.
  for (int i = 0; i <= capRings; ++i) {  // top cap, equator to pole
    float phi = Mathf::PI * 0.5f * static_cast<float>(i) / capRings;
    profile.push_back({i == capRings ? 0.0f : radius * std::cos(phi), half + radius * std::sin(phi)});
  }
  MeshBuilder b;
  b.SetColor(color);
  b.Lathe(profile, std::max(segments, 3));
  return b.Build("Capsule");
}

std::shared_ptr<Mesh> PrimitiveMesh::Cone(float radius, float height, Color color, int segments) {
  float h = height * 0.5f;
  MeshBuilder b;
  b.SetColor(color);
  // The middle point is the base rim: the first band is the base disc, the second the sloping
  // side.
  b.Lathe({{0, -h}, {radius, -h}, {0, h}}, std::max(segments, 3));
  return b.Build("Cone");
}

std::shared_ptr<Mesh> PrimitiveMesh::Plane(float width, float depth, Color color) {
  float w = width * 0.5f, d = depth * 0.5f;
  MeshBuilder b;
  b.SetColor(color);
  // Any point under the quad serves as the inside, which makes both triangles face up.
  Vector3 below{0, -1, 0};
  b.AddOutwardTriangle({-w, 0, -d}, {w, 0, -d}, {w, 0, d}, below);
  b.AddOutwardTriangle({-w, 0, -d}, {w, 0, d}, {-w, 0, d}, below);
  return b.Build("Plane");
}

std::shared_ptr<Mesh> PrimitiveMesh::Create(PrimitiveType type, Vector3 size, Color color, int segments) {
  switch (type) {
    case PrimitiveType::Box: return Box(size, color);
    // Rings follow the side count so that facets keep similar proportions: 12 sides give 8 rings,
    // 3 sides give 2.
    case PrimitiveType::Sphere: return Sphere(size.x * 0.5f, color, segments, std::max(segments * 2 / 3, 2));
    case PrimitiveType::Cylinder: return Cylinder(size.x * 0.5f, size.y, color, segments);
    case PrimitiveType::Capsule: return Capsule(size.x * 0.5f, size.y, color, segments);
    case PrimitiveType::Cone: return Cone(size.x * 0.5f, size.y, color, segments);
    case PrimitiveType::Plane: return Plane(size.x, size.z, color);
  }
  // Reached only by a value outside the enum, for example one cast from an integer.
  return Box(size, color);
}

// The match is exact and case-sensitive, and `out` is left untouched when nothing matches.
bool PrimitiveMesh::ParseType(std::string_view name, PrimitiveType& out) {
  static const std::pair<std::string_view, PrimitiveType> names[] = {
      {"box", PrimitiveType::Box},         {"sphere", PrimitiveType::Sphere}, {"cylinder", PrimitiveType::Cylinder},
      {"capsule", PrimitiveType::Capsule}, {"cone", PrimitiveType::Cone},     {"plane", PrimitiveType::Plane}};
  for (const auto& [n, t] : names)
    if (n == name) {
      out = t;
      return true;
    }
  return false;
}

}  // namespace Engine
