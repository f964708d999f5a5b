#pragma once
// PartMesh: a mesh under construction during a shattering: growing lists of
// vertices, normals, texture coordinates and colours, one triangle list per
// submesh, and the box the added triangles span. FillArrays() copies the
// lists into the arrays that the next cut reads.
//
// While triangles are added the box starts as a zero-size box at the origin
// and only grows, so it also contains the mesh-space origin; the next cut's
// plane is placed within it. MakeGameobject replaces it by the piece mesh's
// own box (in the source's mesh space), whose centre is the piece's throw.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Mesh.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/mechanics/bonus/destroy/ObjectData.h"

namespace Game::FreakObjects {

class PartMesh {
 public:
  std::vector<Engine::Vector3> Verticies_;
  std::vector<Engine::Vector3> Normals_;
  std::vector<std::vector<uint32_t>> Triangles_;
  std::vector<Engine::Vector2> UVs_;
  std::vector<Engine::Color> Colors_;

  std::vector<Engine::Vector3> Vertices;
  std::vector<Engine::Vector3> Normals;
  std::vector<std::vector<uint32_t>> Triangles;
  std::vector<Engine::Vector2> UV;
  std::vector<Engine::Color> Colors;

  Engine::Ref<Engine::GameObject> gameObject;  // the piece made from this part
  Engine::Bounds Bounds;

  // Which optional arrays the source mesh had; pieces carry the same ones.
  bool hasNormals = true;
  bool hasUVs = true;
  bool hasColors = false;

  PartMesh() = default;
  // The starting part of a shattering: a copy of `mesh` (arrays filled).
  static PartMesh FromMesh(const Engine::Mesh& mesh);

  void AddTriangle(int submesh, Engine::Vector3 vert1, Engine::Vector3 vert2, Engine::Vector3 vert3,
                   Engine::Vector3 normal1, Engine::Vector3 normal2, Engine::Vector3 normal3, Engine::Vector2 uv1,
                   Engine::Vector2 uv2, Engine::Vector2 uv3, Engine::Color color1 = Engine::Color::White(),
                   Engine::Color color2 = Engine::Color::White(), Engine::Color color3 = Engine::Color::White());
  // Makes sure a (possibly empty) triangle list exists for `submesh`.
  void EnsureSubmesh(int submesh);
  void FillArrays();

  // The part's arrays as a mesh named `name`.
  std::shared_ptr<Engine::Mesh> BuildMesh(const std::string& name) const;

  // Turns the part into a piece under `parent`, placed like the source
  // object, with a renderer using the source's material, a convex collider
  // and a rigid body of mass (volume x source mass / source volume). Nothing
  // (and no object) when the part's volume is below `minVolume`.
  std::optional<ObjectData> MakeGameobject(ObjectData& originalObj, Engine::Transform* parent, float minVolume);
};

}  // namespace Game::FreakObjects
