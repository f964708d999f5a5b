#include "game/mechanics/bonus/destroy/MeshDestroy.h"

#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "game/common/DebugX.h"
#include "game/mechanics/bonus/destroy/DestroyedObject.h"
#include "game/mechanics/bonus/destroy/PartMesh.h"

namespace Game::FreakObjects {
namespace {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

// One cut edge of a cap: a -> b runs so that the fan triangle (centre, a, b)
// faces out of the piece. The values are those interpolated on the cut edges.
struct CapEdge {
  Vector3 a, b;
  Vector2 uvA, uvB;
  Color colorA, colorB;
};

// Where the plane crosses the mesh edge between `a` and `b`. Measured from
// the lower endpoint (in coordinate order) whichever way the edge is walked,
// so the two triangles sharing an edge get bit-identical cut points and
// values, and the cap outlines close exactly.
struct EdgeCut {
  bool fromA = true;
  float f = 0;  // fraction of the way from the endpoint measured from
  template <class T>
  T At(T atA, T atB) const {
    return fromA ? T::LerpUnclamped(atA, atB, f) : T::LerpUnclamped(atB, atA, f);
  }
};

EdgeCut CutEdge(Vector3 a, Vector3 b, float da, float db) {
  EdgeCut cut;
  cut.fromA = a.x < b.x || (a.x == b.x && (a.y < b.y || (a.y == b.y && a.z <= b.z)));
  cut.f = cut.fromA ? da / (da - db) : db / (db - da);
  return cut;
}

struct PointKey {
  uint32_t x, y, z;
  bool operator==(const PointKey&) const = default;
};
struct PointKeyHash {
  size_t operator()(const PointKey& k) const { return (k.x * 73856093u) ^ (k.y * 19349663u) ^ (k.z * 83492791u); }
};
PointKey KeyOf(Vector3 p) {
  PointKey k{};
  std::memcpy(&k.x, &p.x, 4);
  std::memcpy(&k.y, &p.y, 4);
  std::memcpy(&k.z, &p.z, 4);
  return k;
}

// Orders the cut edges of one submesh into outlines: each outline is a run
// of edges where one edge ends where the next begins. Shared mesh edges give
// identical points; a near match (within `tolerance`) joins points that the
// source mesh itself left a hair apart.
std::vector<std::vector<size_t>> ChainOutlines(const std::vector<CapEdge>& edges, float tolerance) {
  std::unordered_multimap<PointKey, size_t, PointKeyHash> byStart;
  byStart.reserve(edges.size());
  for (size_t i = 0; i < edges.size(); ++i) byStart.emplace(KeyOf(edges[i].a), i);
  std::vector<bool> used(edges.size(), false);
  const float tol2 = tolerance * tolerance;

  // Where outlines of two touching parts meet at a point, the walk stays on
  // the edge that goes on in the same colour, so each part keeps its own
  // (convex, single-coloured) cap.
  auto nextAfter = [&](const CapEdge& from) -> size_t {
    size_t any = edges.size();
    auto [lo, hi] = byStart.equal_range(KeyOf(from.b));
    for (auto it = lo; it != hi; ++it) {
      if (used[it->second]) continue;
      if (edges[it->second].colorA == from.colorB) return it->second;
      if (any == edges.size()) any = it->second;
    }
    if (any != edges.size()) return any;
    for (size_t i = 0; i < edges.size(); ++i) {
      if (used[i] || (edges[i].a - from.b).SqrMagnitude() > tol2) continue;
      if (edges[i].colorA == from.colorB) return i;
      if (any == edges.size()) any = i;
    }
    return any;
  };

  std::vector<std::vector<size_t>> outlines;
  for (size_t start = 0; start < edges.size(); ++start) {
    if (used[start]) continue;
    std::vector<size_t> outline{start};
    used[start] = true;
    const Vector3 first = edges[start].a;
    size_t last = start;
    while ((edges[last].b - first).SqrMagnitude() > tol2) {
      const size_t next = nextAfter(edges[last]);
      if (next == edges.size()) break;  // an open outline (the mesh was open)
      used[next] = true;
      outline.push_back(next);
      last = next;
    }
    outlines.push_back(std::move(outline));
  }
  return outlines;
}

}  // namespace

void MeshDestroy::VisitFields(Engine::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("meshFilter", meshFilter);
  v.Field("meshRenderer", meshRenderer);
  v.Field("clampNormalPlane", clampNormalPlane);
  v.Field("cutCascades", cutCascades);
  v.Field("explodeForce", explodeForce);
  v.Field("mass", mass);
  v.Field("minVolume", minVolume);
  v.Field("planeOffset", planeOffset);
  v.Field("iterationCount", iterationCount);
  v.Field("edgeSet", edgeSet);
  v.Field("edgeVertex", edgeVertex);
  v.Field("edgeUV", edgeUV);
  v.Field("_isDestroyed", _isDestroyed);
  v.Field("newObjects", newObjects);
}

void MeshDestroy::AutoInit() { meshFilter = GetComponent<Engine::MeshFilter>(); }

void MeshDestroy::DestroyMesh() { RunRounds(PiecesParent(), true); }

Engine::Transform* MeshDestroy::PiecesParent() {
  Engine::MeshFilter* filter = meshFilter.Get();
  if (!filter) return &GetTransform();
  Engine::Transform& meshTransform = filter->GetTransform();
  if (!GetTransform().IsChildOf(meshTransform)) return &GetTransform();
  // Pieces under an object that is about to be hidden would vanish with it:
  // they go beside the mesh object instead.
  DebugX::ColorMessage("MeshDestroy " + GetGameObject().Name() + ": the mesh object \"" +
                           filter->GetGameObject().Name() +
                           "\" is this object or one of its parents; the pieces are placed beside it",
                       DebugX::ErrorColor);
  return meshTransform.Parent();
}

void MeshDestroy::RunRounds(Engine::Transform* parent, bool duringPlay) {
  duringPlay_ = duringPlay;
  for (int32_t i = 0; i < iterationCount; ++i) {
    if (!_isDestroyed) {
      newObjects.clear();
      _isDestroyed = true;
      DestroyMesh(ObjectData(meshFilter.Get(), meshRenderer.Get(), nullptr, mass), parent, true);
    } else {
      std::vector<ObjectData> previous = std::move(newObjects);
      newObjects.clear();
      for (ObjectData& piece : previous) DestroyMesh(piece, parent, false);
    }
  }
}

void MeshDestroy::DestroyMesh(ObjectData obj, Engine::Transform* parent, bool isFirstIteration) {
  Engine::MeshFilter* filter = obj.meshFilter.Get();
  Engine::Mesh* mesh = filter ? filter->GetMesh() : nullptr;
  if (!mesh) return;
  mesh->RecalculateBounds();

  std::vector<PartMesh> parts;
  parts.push_back(PartMesh::FromMesh(*mesh));
  for (int32_t c = 0; c < cutCascades; ++c) {
    std::vector<PartMesh> next;
    next.reserve(parts.size() * 2);
    for (const PartMesh& part : parts) {
      Engine::Bounds box = part.Bounds;
      box.Expand(0.5f);
      const Vector3 normal = clampNormalPlane.RandomValue().Normalized();
      const Vector3 mn = box.Min(), mx = box.Max();
      // Separate statements: the draw order x, y, z is fixed.
      const float px = GetRandomOnInterval(mn.x, mx.x, planeOffset.X());
      const float py = GetRandomOnInterval(mn.y, mx.y, planeOffset.Y());
      const float pz = GetRandomOnInterval(mn.z, mx.z, planeOffset.Z());
      const Engine::Plane plane(normal, Vector3(px, py, pz));
      next.push_back(GenerateMesh(part, plane, true));
      next.push_back(GenerateMesh(part, plane, false));
    }
    parts = std::move(next);
  }

  // The push is a velocity change of the whole body (no turn from where it
  // is applied).
  for (PartMesh& part : parts) {
    std::optional<ObjectData> piece = part.MakeGameobject(obj, parent, minVolume);
    if (!piece) continue;
    if (Engine::Rigidbody* body = piece->rigidbody.Get())
      body->AddForce(part.Bounds.center * explodeForce, Engine::ForceMode::VelocityChange);
    newObjects.push_back(std::move(*piece));
  }

  Engine::GameObject* cut = obj.GameObject();
  if (isFirstIteration) {
    // The intact object: hidden during play; outside play it stays, beside
    // its prepared pieces.
    if (duringPlay_) cut->SetActive(false);
  } else {
    // A piece that was cut again is never used again: it goes (at the end of
    // this frame) instead of lingering hidden until the level unloads.
    cut->SetActive(false);
    Engine::Destroy(cut);
  }
}

PartMesh MeshDestroy::GenerateMesh(const PartMesh& original, Engine::Plane plane, bool left) {
  PartMesh part;
  part.hasNormals = original.hasNormals;
  part.hasUVs = original.hasUVs;
  part.hasColors = original.hasColors;
  const auto& V = original.Vertices;
  const auto& N = original.Normals;
  const auto& U = original.UV;
  const auto& C = original.Colors;
  const Vector3 capNormal = left ? -plane.normal : plane.normal;
  const Vector3 size = original.Bounds.Size();
  const float tolerance = 1e-5f * std::fmax(1.0f, std::fmax(size.x, std::fmax(size.y, size.z)));

  std::vector<float> distance(V.size());
  for (size_t i = 0; i < V.size(); ++i) distance[i] = plane.GetDistanceToPoint(V[i]);

  std::vector<CapEdge> capEdges;
  for (size_t sub = 0; sub < original.Triangles.size(); ++sub) {
    const int subMesh = static_cast<int>(sub);
    edgeSet = false;
    capEdges.clear();
    part.EnsureSubmesh(subMesh);
    const auto& tris = original.Triangles[sub];
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
      const uint32_t idx[3] = {tris[t], tris[t + 1], tris[t + 2]};
      bool kept[3];
      int keptCount = 0;
      for (int k = 0; k < 3; ++k) {
        kept[k] = (distance[idx[k]] > 0.0f) == left;
        keptCount += kept[k] ? 1 : 0;
      }
      if (keptCount == 0) continue;
      if (keptCount == 3) {
        part.AddTriangle(subMesh, V[idx[0]], V[idx[1]], V[idx[2]], N[idx[0]], N[idx[1]], N[idx[2]], U[idx[0]],
                         U[idx[1]], U[idx[2]], C[idx[0]], C[idx[1]], C[idx[2]]);
        continue;
      }
      const int s = kept[1] == kept[2] ? 0 : (kept[0] == kept[2] ? 1 : 2);
      const uint32_t a = idx[s], b = idx[(s + 1) % 3], c = idx[(s + 2) % 3];
      const EdgeCut e1 = CutEdge(V[a], V[b], distance[a], distance[b]);
      const EdgeCut e2 = CutEdge(V[a], V[c], distance[a], distance[c]);
      const Vector3 p1 = e1.At(V[a], V[b]), p2 = e2.At(V[a], V[c]);
      const Vector3 n1 = e1.At(N[a], N[b]), n2 = e2.At(N[a], N[c]);
      const Vector2 uv1 = e1.At(U[a], U[b]), uv2 = e2.At(U[a], U[c]);
      const Color c1 = e1.At(C[a], C[b]), c2 = e2.At(C[a], C[c]);
      if (kept[s]) {
        // The kept corner's triangle runs a -> p1 -> p2: its cut edge is
        // p1 -> p2, so the cap walks it the other way.
        part.AddTriangle(subMesh, V[a], p1, p2, N[a], n1, n2, U[a], uv1, uv2, C[a], c1, c2);
        capEdges.push_back({p2, p1, uv2, uv1, c2, c1});
      } else {
        // The kept quad runs p1 -> b -> c -> p2: its cut edge is p2 -> p1.
        part.AddTriangle(subMesh, p1, V[b], V[c], n1, N[b], N[c], uv1, U[b], U[c], c1, C[b], C[c]);
        part.AddTriangle(subMesh, p1, V[c], p2, n1, N[c], n2, uv1, U[c], uv2, c1, C[c], c2);
        capEdges.push_back({p1, p2, uv1, uv2, c1, c2});
      }
    }
    // Close every outline of this submesh's cut with a fan of its own.
    for (const auto& outline : ChainOutlines(capEdges, tolerance)) {
      edgeSet = false;
      for (size_t e : outline) {
        const CapEdge& edge = capEdges[e];
        AddEdge(subMesh, part, capNormal, edge.a, edge.b, edge.uvA, edge.uvB, edge.colorA, edge.colorB);
      }
    }
  }
  part.FillArrays();
  return part;
}

void MeshDestroy::AddEdge(int subMesh, PartMesh& partMesh, Vector3 normal, Vector3 vertex1, Vector3 vertex2,
                          Vector2 uv1, Vector2 uv2, Color color1, Color color2) {
  if (!edgeSet) {
    edgeSet = true;
    edgeVertex = vertex1;
    edgeUV = uv1;
    edgeColor = color1;
    return;
  }
  // The edge that returns to the fan centre spans nothing.
  if (vertex2 == edgeVertex || vertex1 == edgeVertex) return;
  partMesh.AddTriangle(subMesh, edgeVertex, vertex1, vertex2, normal, normal, normal, edgeUV, uv1, uv2, edgeColor,
                       color1, color2);
}

float MeshDestroy::GetRandomOnInterval(float min, float max, float offset) {
  const float d = offset * (max - min) * 0.5f;
  return Engine::Random::Range(min + d, max - d);
}

void MeshDestroy::PrepareDestroyedObject() {
  Engine::GameObject* meshObject = meshFilter ? &meshFilter->GetGameObject() : nullptr;
  if (!meshObject) return;
  const std::string holderName = GetGameObject().Name() + " (destroyed)";
  // An earlier preparation's pieces go; its DestroyedObject is kept with its
  // tuning and gets the new pieces.
  auto* destroyed = meshObject->GetComponent<DestroyedObject>();
  if (destroyed) {
    if (Engine::GameObject* oldHolder = FindInHierarchy(*meshObject, holderName)) {
      oldHolder->SetActive(false);
      oldHolder->SetName(holderName + " (old)");
      Engine::Destroy(oldHolder);
    }
  } else {
    destroyed = meshObject->AddComponent<DestroyedObject>();
  }
  Engine::GameObject* holder = Engine::GameObject::CreateIn(meshObject->GetScene(), holderName);
  holder->GetTransform().SetPositionAndRotation(GetTransform().Position(), GetTransform().Rotation());
  holder->GetTransform().SetParent(&meshObject->GetTransform(), true);
  _isDestroyed = false;
  RunRounds(&holder->GetTransform(), false);
  destroyed->SetObjects(newObjects);
  holder->SetActive(false);
}

Engine::GameObject* MeshDestroy::FindInHierarchy(const Engine::GameObject& root, const std::string& name) {
  for (Engine::Transform* child : root.GetTransform().Children()) {
    Engine::GameObject& object = child->GetGameObject();
    if (object.Name() == name) return &object;
    if (Engine::GameObject* found = FindInHierarchy(object, name)) return found;
  }
  return nullptr;
}

}  // namespace Game::FreakObjects
