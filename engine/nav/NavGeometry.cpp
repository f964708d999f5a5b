/*
 * Collects triangles from meshes and boxes into flat vertex and index arrays. AddMesh and AddBox
 * both go through AddTriangle, which settles the winding and appends three new vertices, so
 * corners are not shared between triangles.
 */
#include "engine/nav/NavGeometry.h"

#include "engine/core/Mesh.h"

namespace Engine {
namespace {
int Push(std::vector<float>& v, Vector3 p) {
  // Taken before the push, so it is the new vertex's index: with 6 floats stored, the next vertex
  // is number 2.
  int index = static_cast<int>(v.size() / 3);
  v.push_back(p.x);
  v.push_back(p.y);
  v.push_back(p.z);
  return index;
}
}  // namespace

void NavGeometry::AddTriangle(Vector3 a, Vector3 b, Vector3 c) {
  // Recast walks on the side that (b - a) x (c - a) points to.
  if (Vector3::Cross(b - a, c - a).y < 0) std::swap(b, c);
  triangles.push_back(Push(vertices, a));
  triangles.push_back(Push(vertices, b));
  triangles.push_back(Push(vertices, c));
}

void NavGeometry::AddMesh(const Mesh& mesh, const Matrix4x4& localToWorld) {
  std::vector<Vector3> world;
  world.reserve(mesh.positions.size());
  for (const Vector3& p : mesh.positions) world.push_back(localToWorld.MultiplyPoint3x4(p));
  for (const auto& sub : mesh.submeshes)
    for (size_t i = 0; i + 2 < sub.size(); i += 3) {
      // A triangle with an index beyond the positions is dropped, and the rest of the submesh
      // still goes in.
      if (sub[i] >= world.size() || sub[i + 1] >= world.size() || sub[i + 2] >= world.size()) continue;
      AddTriangle(world[sub[i]], world[sub[i + 1]], world[sub[i + 2]]);
    }
}

void NavGeometry::AddBox(Vector3 centre, Vector3 size) {
  Vector3 h = size * 0.5f;
  Vector3 c[8];
  for (int i = 0; i < 8; ++i)
    c[i] = centre + Vector3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
  // Corner i takes +x for bit 0, +y for bit 1 and +z for bit 2, so corner 5 is (+x, -y, +z). A row
  // goes round its face, which lets two triangles split it along one diagonal.
  const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  for (const auto& f : faces) {
    AddTriangle(c[f[0]], c[f[1]], c[f[2]]);
    AddTriangle(c[f[0]], c[f[2]], c[f[3]]);
  }
}

bool NavGeometry::Bounds(Vector3& min, Vector3& max) const {
  if (vertices.empty()) return false;
  min = max = {vertices[0], vertices[1], vertices[2]};
  for (size_t i = 0; i + 2 < vertices.size(); i += 3) {
    Vector3 p{vertices[i], vertices[i + 1], vertices[i + 2]};
    min = Vector3::Min(min, p);
    max = Vector3::Max(max, p);
  }
  return true;
}

}  // namespace Engine
