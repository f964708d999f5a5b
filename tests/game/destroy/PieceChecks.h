#pragma once
// Measures for shattered pieces: whether a triangle mesh is closed and
// consistently wound, its signed volume, and a small scene that holds a
// MeshDestroy over a child mesh object.
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshFile.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/mechanics/bonus/destroy/MeshDestroy.h"

namespace DestroyTest {

using Engine::Vector3;

inline std::string SourceDir() {
  const char* dir = std::getenv("MH_SOURCE_DIR");
  return dir ? dir : ".";
}

inline double SignedVolume(const Engine::Mesh& m) {
  double sum = 0;
  for (const auto& s : m.submeshes)
    for (size_t i = 0; i + 2 < s.size(); i += 3) {
      const Vector3 a = m.positions[s[i]], b = m.positions[s[i + 1]], c = m.positions[s[i + 2]];
      sum += Vector3::Dot(a, Vector3::Cross(b, c)) / 6.0;
    }
  return sum;
}

// Directed edges (positions welded on a grid of `weld` units) that have no
// partner running the other way. 0 for a closed, consistently wound surface.
inline size_t UnmatchedEdges(const Engine::Mesh& m, float weld = 1e-4f) {
  using Key = std::tuple<long, long, long>;
  auto key = [weld](Vector3 p) {
    return Key{std::lround(p.x / weld), std::lround(p.y / weld), std::lround(p.z / weld)};
  };
  std::map<std::pair<Key, Key>, int> count;
  for (const auto& s : m.submeshes)
    for (size_t i = 0; i + 2 < s.size(); i += 3)
      for (int e = 0; e < 3; ++e) {
        Key a = key(m.positions[s[i + e]]), b = key(m.positions[s[i + (e + 1) % 3]]);
        if (a == b) continue;  // a cut through a corner leaves zero-length edges
        ++count[{a, b}];
      }
  size_t unmatched = 0;
  for (const auto& [edge, n] : count) {
    auto back = count.find({edge.second, edge.first});
    const int m2 = back == count.end() ? 0 : back->second;
    if (n > m2) unmatched += static_cast<size_t>(n - m2);
  }
  return unmatched;
}

// A target as a bonus level lays it out: the MeshDestroy object with the
// mesh object as its child.
struct Target {
  Engine::GameObject* root = nullptr;
  Engine::GameObject* meshObject = nullptr;
  Game::FreakObjects::MeshDestroy* destroy = nullptr;
  std::shared_ptr<Engine::Mesh> mesh;

  explicit Target(std::shared_ptr<Engine::Mesh> shape, Vector3 at = {}) : mesh(std::move(shape)) {
    root = Engine::GameObject::Create("Target");
    root->GetTransform().SetPosition(at);
    meshObject = Engine::GameObject::Create("Mesh", &root->GetTransform());
    auto* filter = meshObject->AddComponent<Engine::MeshFilter>();
    filter->SetMesh(mesh);
    auto* renderer = meshObject->AddComponent<Engine::MeshRenderer>();
    destroy = root->AddComponent<Game::FreakObjects::MeshDestroy>();
    destroy->meshFilter = filter;
    destroy->meshRenderer = renderer;
  }
};

inline std::shared_ptr<Engine::Mesh> LoadProp(const std::string& file) {
  return Engine::MeshFile::Load(SourceDir() + "/content/meshes/props/" + file);
}

}  // namespace DestroyTest
