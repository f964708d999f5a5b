// Navigation at the size of the game's levels: building a level's mesh when
// it loads, and a frame of ten walking agents.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavSystem.h"
#include "engine/nav/NavTypes.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/PrimitiveMesh.h"

using namespace Engine;

namespace {

constexpr float kLength = 200;   // along z
constexpr float kSegment = 10;   // one floor tile's length
constexpr int kProps = 30;
constexpr float kTile = 2.5f;  // floor tile edge

// The route's centre line: winding across the 60 m width.
float RouteX(float z) { return 22.0f * std::sin(z / 32.0f); }
// Its width: 8 to 12 m.
float RouteWidth(float z) { return 10.0f + 2.0f * std::sin(z / 17.0f); }

struct Box {
  Vector3 centre;
  Vector3 size;
};

// Floor tiles along the route (overlapping where it bends), walls on both
// sides of every tile, and props standing on the route.
std::vector<Box> LevelBoxes() {
  std::vector<Box> boxes;
  for (float z = 0; z < kLength; z += kSegment) {
    float mid = z + kSegment / 2;
    float x = RouteX(mid), w = RouteWidth(mid);
    // Floor tiles of 2.5 m, a little wider than the route (it bends).
    const int across = static_cast<int>(std::ceil((w + 4) / kTile));
    for (int row = 0; row < static_cast<int>(kSegment / kTile); ++row)
      for (int col = 0; col < across; ++col)
        boxes.push_back({{x - across * kTile / 2 + (col + 0.5f) * kTile, -0.1f, z + (row + 0.5f) * kTile},
                         {kTile, 0.2f, kTile}});
    boxes.push_back({{x - w / 2 - 0.2f, 1.2f, mid}, {0.4f, 2.4f, kSegment}});  // walls
    boxes.push_back({{x + w / 2 + 0.2f, 1.2f, mid}, {0.4f, 2.4f, kSegment}});
  }
  for (int i = 0; i < kProps; ++i) {
    float z = 4 + i * (kLength - 8) / kProps;
    float side = (i % 2 ? 1.0f : -1.0f) * RouteWidth(z) * 0.25f;
    boxes.push_back({{RouteX(z) + side, 0.5f, z}, {1.0f + (i % 3) * 0.4f, 1.0f, 1.0f}});
  }
  // Everything lies in the 60 x 200 box.
  boxes.push_back({{-30, -0.1f, 0}, {0.1f, 0.2f, 0.1f}});
  boxes.push_back({{30, -0.1f, kLength}, {0.1f, 0.2f, 0.1f}});
  return boxes;
}

NavGeometry LevelGeometry() {
  NavGeometry g;
  for (const Box& b : LevelBoxes()) g.AddBox(b.centre, b.size);
  return g;
}

void BM_NavMeshBuild_Level60x200(benchmark::State& state) {
  NavGeometry g = LevelGeometry();
  NavMeshBuildSettings s;
  s.cellSize = 0.3f;
  s.tileSize = 64;
  s.threads = static_cast<int>(state.range(0));
  int polys = 0;
  for (auto _ : state) {
    auto mesh = NavMeshBuilder::Build(g, s);
    if (!mesh) {
      state.SkipWithError("no mesh built");
      break;
    }
    polys = mesh->PolygonCount();
    benchmark::DoNotOptimize(mesh.get());
  }
  // The route must be one walkable way from end to end.
  auto mesh = NavMeshBuilder::Build(g, s);
  NavMeshPath path;
  if (!mesh || !mesh->CalculatePath({RouteX(1), 0, 1}, {RouteX(kLength - 1), 0, kLength - 1}, path) || !path.complete)
    state.SkipWithError("the route is not walkable from end to end");
  state.counters["polygons"] = polys;
  state.counters["triangles"] = static_cast<double>(g.TriangleCount());
}
BENCHMARK(BM_NavMeshBuild_Level60x200)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// Loading the level as the game does: instantiating its template (every
// floor tile, wall and prop an object with a mesh) builds its mesh before the
// level's creation hooks run. The unload between loads is not timed.
void BM_LevelLoad_Instantiate60x200(benchmark::State& state) {
  RegisterNavTypes();
  Runtime runtime;
  NavSystem& nav = NavSystem::Of(runtime);
  Scene holding("Templates");
  GameObject* level = GameObject::CreateIn(holding, "Level");
  for (const Box& b : LevelBoxes()) {
    GameObject* go = GameObject::CreateIn(holding, "Part", &level->GetTransform());
    go->GetTransform().SetPosition(b.centre);
    go->AddComponent<MeshFilter>()->SetMesh(PrimitiveMesh::Box(b.size));
  }
  level->AddComponent<NavMeshSurface>();
  for (auto _ : state) {
    GameObject* copy = Instantiate(*level);
    if (!nav.LiveMesh()) {
      state.SkipWithError("no mesh built");
      break;
    }
    state.PauseTiming();
    Destroy(copy);
    runtime.RunFrames(1);
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(LevelBoxes().size() + 1);
}
BENCHMARK(BM_LevelLoad_Instantiate60x200)->Unit(benchmark::kMillisecond)->UseRealTime();

// Ten agents kept walking over the level: each, on arrival, is sent to the
// next of a fixed list of points along the route.
void BM_CrowdUpdate_10Agents(benchmark::State& state) {
  RegisterNavTypes();
  Runtime runtime;
  NavSystem& nav = NavSystem::Of(runtime);
  GameObject* level = GameObject::Create("Level");
  for (const Box& b : LevelBoxes()) {
    GameObject* go = GameObject::Create("Part", &level->GetTransform());
    go->GetTransform().SetPosition(b.centre);
    go->AddComponent<MeshFilter>()->SetMesh(PrimitiveMesh::Box(b.size));
  }
  level->AddComponent<NavMeshSurface>();
  std::vector<Vector3> points;
  for (float z = 5; z < kLength - 5; z += 7) points.push_back({RouteX(z) + RouteWidth(z) * 0.2f, 0, z});
  std::vector<NavMeshAgent*> agents;
  std::vector<size_t> next(10);
  int arrivals = 0;
  for (int i = 0; i < 10; ++i) {
    GameObject* go = GameObject::Create("Agent");
    size_t start = (i * 3) % points.size();
    go->GetTransform().SetPosition(points[start]);
    NavMeshAgent* a = go->AddComponent<NavMeshAgent>();
    next[i] = (start + 2) % points.size();
    a->Arrived.Subscribe([a, &next, &points, i, &arrivals] {
      ++arrivals;
      next[i] = (next[i] + 1) % points.size();
      a->SetDestination(points[next[i]]);
    });
    a->SetDestination(points[next[i]]);
    agents.push_back(a);
  }
  // Warm up: paths planned and agents under way.
  for (int f = 0; f < 60; ++f) nav.Update(1.0f / 60);
  for (auto _ : state) nav.Update(1.0f / 60);
  int moving = 0;
  for (NavMeshAgent* a : agents) moving += a->HasPath() ? 1 : 0;
  state.counters["moving"] = moving;
  state.counters["arrivals"] = arrivals;
}
BENCHMARK(BM_CrowdUpdate_10Agents)->Unit(benchmark::kMicrosecond);

}  // namespace
