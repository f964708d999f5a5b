#include "game/mechanics/bonus/destroy/PartMesh.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/ConvexMeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/common/Extansions.h"

namespace Game::FreakObjects {
namespace {
constexpr float pieceAngularDrag = 2.0f;
constexpr float pieceDrag = 0.3f;

// The centre of the volume a closed mesh encloses (the box centre when it
// encloses none).
Engine::Vector3 Centroid(const Engine::Mesh& mesh) {
  double volume = 0, x = 0, y = 0, z = 0;
  for (const auto& list : mesh.submeshes)
    for (size_t i = 0; i + 2 < list.size(); i += 3) {
      const Engine::Vector3 a = mesh.positions[list[i]], b = mesh.positions[list[i + 1]], c = mesh.positions[list[i + 2]];
      const double v = Engine::Vector3::Dot(a, Engine::Vector3::Cross(b, c)) / 6.0;
      volume += v;
      x += v * (a.x + b.x + c.x) / 4.0;
      y += v * (a.y + b.y + c.y) / 4.0;
      z += v * (a.z + b.z + c.z) / 4.0;
    }
  if (std::fabs(volume) < 1e-12) return mesh.GetBounds().center;
  return {static_cast<float>(x / volume), static_cast<float>(y / volume), static_cast<float>(z / volume)};
}
}  // namespace

PartMesh PartMesh::FromMesh(const Engine::Mesh& mesh) {
  PartMesh part;
  const size_t n = mesh.positions.size();
  part.hasNormals = mesh.normals.size() == n;
  part.hasUVs = mesh.uvs.size() == n;
  part.hasColors = mesh.colors.size() == n && n > 0;
  part.Verticies_ = mesh.positions;
  part.Normals_ = part.hasNormals ? mesh.normals : std::vector<Engine::Vector3>(n);
  part.UVs_ = part.hasUVs ? mesh.uvs : std::vector<Engine::Vector2>(n);
  part.Colors_ = part.hasColors ? mesh.colors : std::vector<Engine::Color>(n, Engine::Color::White());
  part.Triangles_ = mesh.submeshes;
  // A bad index would read outside the vertex lists while cutting: such a
  // triangle is dropped here (Mesh::Validate reports it where meshes load).
  for (auto& list : part.Triangles_) {
    std::vector<uint32_t> good;
    good.reserve(list.size());
    for (size_t i = 0; i + 2 < list.size(); i += 3)
      if (list[i] < n && list[i + 1] < n && list[i + 2] < n) good.insert(good.end(), {list[i], list[i + 1], list[i + 2]});
    list = std::move(good);
  }
  part.Bounds = mesh.GetBounds();
  part.FillArrays();
  return part;
}

void PartMesh::EnsureSubmesh(int submesh) {
  // Every missing list up to `submesh`, so that submesh numbers stay aligned
  // with the source's even when a piece has nothing of an earlier submesh.
  if (Triangles_.size() < static_cast<size_t>(submesh) + 1) Triangles_.resize(static_cast<size_t>(submesh) + 1);
}

void PartMesh::AddTriangle(int submesh, Engine::Vector3 vert1, Engine::Vector3 vert2, Engine::Vector3 vert3,
                           Engine::Vector3 normal1, Engine::Vector3 normal2, Engine::Vector3 normal3,
                           Engine::Vector2 uv1, Engine::Vector2 uv2, Engine::Vector2 uv3, Engine::Color color1,
                           Engine::Color color2, Engine::Color color3) {
  EnsureSubmesh(submesh);
  auto& list = Triangles_[static_cast<size_t>(submesh)];
  const auto first = static_cast<uint32_t>(Verticies_.size());
  list.insert(list.end(), {first, first + 1, first + 2});
  Verticies_.insert(Verticies_.end(), {vert1, vert2, vert3});
  Normals_.insert(Normals_.end(), {normal1, normal2, normal3});
  UVs_.insert(UVs_.end(), {uv1, uv2, uv3});
  Colors_.insert(Colors_.end(), {color1, color2, color3});
  Engine::Vector3 mn = Engine::Vector3::Min(Bounds.Min(), Engine::Vector3::Min(vert1, Engine::Vector3::Min(vert2, vert3)));
  Engine::Vector3 mx = Engine::Vector3::Max(Bounds.Max(), Engine::Vector3::Max(vert1, Engine::Vector3::Max(vert2, vert3)));
  Bounds.SetMinMax(mn, mx);
}

void PartMesh::FillArrays() {
  Vertices = Verticies_;
  Normals = Normals_;
  Triangles = Triangles_;
  UV = UVs_;
  Colors = Colors_;
}

std::shared_ptr<Engine::Mesh> PartMesh::BuildMesh(const std::string& name) const {
  auto mesh = std::make_shared<Engine::Mesh>();
  mesh->name = name;
  mesh->positions = Vertices;
  if (hasNormals) mesh->normals = Normals;
  if (hasUVs) mesh->uvs = UV;
  if (hasColors) mesh->colors = Colors;
  mesh->submeshes = Triangles;
  if (!hasNormals) mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  return mesh;
}

std::optional<ObjectData> PartMesh::MakeGameobject(ObjectData& originalObj, Engine::Transform* parent,
                                                   float minVolume) {
  Engine::GameObject* source = originalObj.GameObject();
  if (!source) return std::nullopt;
  Engine::MeshFilter* sourceFilter = originalObj.meshFilter.Get();
  const Engine::Mesh* sourceMesh = sourceFilter->GetMesh();
  auto mesh = BuildMesh(sourceMesh ? sourceMesh->name : std::string());
  Bounds = mesh->GetBounds();  // in the source's mesh space: the piece's throw
  // Measured before anything is made: a piece too small to keep never
  // becomes an object at all.
  const float v = Extansions::Volume(*mesh);
  if (!(v >= minVolume)) return std::nullopt;

  // A body turns about its object's origin: each piece is centred on its own
  // centroid, so it tumbles and rests like a solid piece rather than like a
  // weight on a stick reaching to the source's pivot.
  const Engine::Vector3 centroid = Centroid(*mesh);
  for (Engine::Vector3& p : mesh->positions) p -= centroid;
  mesh->RecalculateBounds();

  Engine::GameObject* piece = Engine::GameObject::CreateIn(source->GetScene(), source->Name());
  Engine::Transform& from = source->GetTransform();
  Engine::Transform& to = piece->GetTransform();
  to.SetPositionAndRotation(from.TransformPoint(centroid), from.Rotation());
  // The world scale, so that a piece matches the object under any parent.
  to.SetLocalScale(from.LossyScale());
  to.SetParent(parent, true);
  gameObject = piece;

  auto* filter = piece->AddComponent<Engine::MeshFilter>();
  filter->SetMesh(mesh);
  auto* renderer = piece->AddComponent<Engine::MeshRenderer>();
  if (Engine::MeshRenderer* sourceRenderer = originalObj.renderer.Get()) renderer->material = sourceRenderer->material;
  auto* collider = piece->AddComponent<Engine::ConvexMeshCollider>();
  collider->mesh = Engine::AssetRef<Engine::Mesh>(mesh);
  auto* body = piece->AddComponent<Engine::Rigidbody>();
  const float sourceVolume = originalObj.Volume();
  // An open source mesh can measure 0: its pieces then weigh nothing rather
  // than an infinite or undefined mass.
  const float pieceMass = sourceVolume > 0.0f ? v * originalObj.Mass() / sourceVolume : 0.0f;
  body->SetMass(pieceMass);
  // Rolling resistance of a sort: round pieces settle within a few seconds
  // instead of rolling on (and sleeping bodies cost nothing).
  body->SetAngularDrag(pieceAngularDrag);
  body->SetDrag(pieceDrag);
  return ObjectData(filter, renderer, body, pieceMass, v);
}

}  // namespace Game::FreakObjects
