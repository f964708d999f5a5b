#pragma once
// MeshBuilder: assembles flat-shaded, vertex-coloured meshes (the low-poly
// look): every triangle gets its own three vertices and its face normal.
// Winding: the front of a triangle (a, b, c) is the side of cross(b - a, c - a),
// as Mesh::RecalculateNormals and the navigation builder read it.
#include <memory>
#include <vector>

#include "engine/core/Mesh.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"

namespace Engine {

class MeshBuilder {
 public:
  void SetColor(Color c) { color_ = c; }
  void AddTriangle(Vector3 a, Vector3 b, Vector3 c);
  // Like AddTriangle, but turned so that its front faces away from `inside`
  // (closed convex shapes: every face then points outward).
  void AddOutwardTriangle(Vector3 a, Vector3 b, Vector3 c, Vector3 inside);
  // Revolves a profile of (radius, height) points, bottom to top, about the Y
  // axis with `segments` sides; a radius of 0 closes the shape at that height.
  // The result is convex when the profile is, and faces outward.
  void Lathe(const std::vector<Vector2>& profile, int segments);
  // Appends a mesh's triangles transformed by `m` (normals re-derived from the
  // transformed faces). Its vertex colours (the builder's colour when it has
  // none) are multiplied by `tint`.
  void Append(const Mesh& part, const Matrix4x4& m, Color tint = Color::White());

  size_t VertexCount() const { return mesh_.positions.size(); }
  // The finished mesh (one submesh), bounds computed. The builder is left empty.
  std::shared_ptr<Mesh> Build(std::string name = {});

 private:
  Mesh mesh_;
  std::vector<uint32_t> indices_;
  Color color_ = Color::White();
};

}  // namespace Engine
