#pragma once
// Small levels for the navigation tests: floors and walls made of meshes
// under a NavMeshSurface, agents, and a runtime stepped at 60 frames a second.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavSystem.h"
#include "engine/nav/NavTypes.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/PrimitiveMesh.h"

namespace NavTest {

using namespace Engine;

constexpr float kFrame = 1.0f / 60.0f;

// A box of geometry (a floor slab or a wall) under `parent`.
inline GameObject* Slab(Transform* parent, const std::string& name, Vector3 centre, Vector3 size, Scene* scene = nullptr) {
  GameObject* go = scene ? GameObject::CreateIn(*scene, name, parent) : GameObject::Create(name, parent);
  go->GetTransform().SetPosition(centre);
  go->AddComponent<MeshFilter>()->SetMesh(PrimitiveMesh::Box(size));
  return go;
}

// A level: a floor of `width` x `depth` centred on `centre` with its top at
// centre.y, built in `scene` (the runtime's when null). The surface is added
// last when `withSurface`, so it builds from the finished geometry.
struct LevelLayout {
  Vector3 centre;
  float width = 20;
  float depth = 20;
};

inline GameObject* Level(const std::string& name, LevelLayout layout, bool withSurface = true, Scene* scene = nullptr) {
  GameObject* root = scene ? GameObject::CreateIn(*scene, name) : GameObject::Create(name);
  Slab(&root->GetTransform(), "Floor", layout.centre - Vector3{0, 0.25f, 0}, {layout.width, 0.5f, layout.depth}, scene);
  if (withSurface) root->AddComponent<NavMeshSurface>();
  return root;
}

struct World {
  World() { RegisterNavTypes(); }
  Runtime runtime;
  NavSystem& nav = NavSystem::Of(runtime);

  void Frames(int n) { runtime.RunFrames(n, kFrame); }

  NavMeshAgent* Agent(const std::string& name, Vector3 at) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform().SetPosition(at);
    return go->AddComponent<NavMeshAgent>();
  }
  // Frames until `agent` has arrived (no path left), at most `limit`.
  int WalkUntilArrived(NavMeshAgent& agent, int limit = 60 * 30) {
    int frames = 0;
    while (agent.HasPath() && frames < limit) {
      Frames(1);
      ++frames;
    }
    return frames;
  }
};

inline float Flat(Vector3 a, Vector3 b) {
  a.y = b.y = 0;
  return Vector3::Distance(a, b);
}

}  // namespace NavTest
