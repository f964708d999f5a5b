// Cost of the physics step at the size of a busy moment in a level: three
// ragdolls and forty convex pieces of a shattered prop falling and piling on
// a floor. The world is rebuilt for each run of 3 s, so nothing has gone to
// sleep; the figure is the mean time of one 0.02 s step (the whole frame,
// which here is one physics step and nothing else).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConvexMeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RagdollBuilder.h"
#include "engine/physics/Rigidbody.h"

using namespace Engine;

namespace {

// A lumpy convex piece about 0.3-0.5 m across: 12 points on a squashed ball.
std::shared_ptr<Mesh> Piece(std::mt19937& rng) {
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f), radius(0.15f, 0.25f);
  auto m = std::make_shared<Mesh>();
  for (int i = 0; i < 12; ++i) {
    Vector3 d{unit(rng), unit(rng) * 0.6f, unit(rng)};
    if (d.SqrMagnitude() < 1e-4f) d = Vector3::Up();
    m->positions.push_back(d.Normalized() * radius(rng));
  }
  m->RecalculateBounds();
  return m;
}

void BuildScene(std::mt19937& rng, const std::vector<std::shared_ptr<Mesh>>& pieces) {
  GameObject* floor = GameObject::Create("Floor");
  floor->GetTransform().SetPosition({0, -0.5f, 0});
  floor->AddComponent<BoxCollider>()->size = {40, 1, 40};
  for (int i = 0; i < 3; ++i) RagdollBuilder::Build("Dummy", {-2.0f + 2.0f * i, 0.5f, 2.0f}, true);
  std::uniform_real_distribution<float> jitter(-0.3f, 0.3f);
  for (size_t i = 0; i < pieces.size(); ++i) {
    int x = static_cast<int>(i % 5), y = static_cast<int>(i / 10), z = static_cast<int>((i / 5) % 2);
    GameObject* go = GameObject::Create("Piece");
    go->GetTransform().SetPosition({-1.2f + 0.6f * x + jitter(rng), 1.0f + 0.6f * y, -1.0f + 0.6f * z + jitter(rng)});
    go->AddComponent<ConvexMeshCollider>()->mesh = AssetRef<Mesh>(pieces[i]);
    go->AddComponent<Rigidbody>()->SetMass(2.0f);
  }
}

}  // namespace

static void BM_PhysicsStep_3Ragdolls40Pieces(benchmark::State& state) {
  constexpr int kSteps = 150;  // 3 s
  std::mt19937 rng(7);
  std::vector<std::shared_ptr<Mesh>> pieces;
  for (int i = 0; i < 40; ++i) pieces.push_back(Piece(rng));
  size_t bodies = 0;
  for (auto _ : state) {
    Runtime runtime;
    std::mt19937 place(11);
    BuildScene(place, pieces);
    runtime.Step(0.0f);  // creation and first-frame work, outside the timing
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kSteps; ++i) runtime.Step(0.02f);
    auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count() / kSteps);
    bodies = PhysicsWorld::Of(runtime).BodyCount();
  }
  state.counters["bodies"] = static_cast<double>(bodies);
}
// The manual time of one iteration is the mean step, so a time-based minimum
// would ask for thousands of 3 s runs: a fixed count of runs instead.
BENCHMARK(BM_PhysicsStep_3Ragdolls40Pieces)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// A level's trigger work at rest: twelve watchers' view volumes (convex
// hulls on kinematic bodies) and six stage volumes (boxes), with twelve
// kinematic capsule triggers standing in them; one capsule walks. Run with
// still pairs reused (1, the default) and with every pair tested (0).
static void BM_PhysicsStep_TriggerPairsAtRest(benchmark::State& state) {
  constexpr int kSteps = 200;
  auto hull = std::make_shared<Mesh>();
  for (float x : {-1.0f, 1.0f})
    for (float y : {-0.5f, 0.5f}) {
      hull->positions.push_back({0.2f * x, 0.2f * y, 0});
      hull->positions.push_back({2.0f * x, 1.0f * y, 6});
    }
  hull->RecalculateBounds();
  for (auto _ : state) {
    Runtime runtime;
    PhysicsWorld::Of(runtime).SetReuseStillPairs(state.range(0) != 0);
    std::vector<Transform*> capsules;
    for (int i = 0; i < 12; ++i) {
      float x = 4.0f * static_cast<float>(i % 6), z = 10.0f * static_cast<float>(i / 6);
      if (i % 2 == 0) {
        GameObject* stage = GameObject::Create("Stage");
        stage->GetTransform().SetPosition({x + 2, 1, z + 4});
        auto* box = stage->AddComponent<BoxCollider>();
        box->size = {8, 2, 10};
        box->isTrigger = true;
      }
      GameObject* watcher = GameObject::Create("Watcher");
      watcher->GetTransform().SetPosition({x, 1, z});
      watcher->AddComponent<Rigidbody>()->SetKinematic(true);
      auto* view = watcher->AddComponent<ConvexMeshCollider>();
      view->mesh = AssetRef<Mesh>(hull);
      view->isTrigger = true;
      GameObject* thief = GameObject::Create("Thief");
      thief->GetTransform().SetPosition({x + 0.5f, 1, z + 3});
      auto* capsule = thief->AddComponent<CapsuleCollider>();
      capsule->isTrigger = true;
      capsule->radius = 0.35f;
      thief->AddComponent<Rigidbody>()->SetKinematic(true);
      capsules.push_back(&thief->GetTransform());
    }
    runtime.Step(0.0f);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kSteps; ++i) {
      capsules[0]->SetPosition({0.5f + 0.01f * static_cast<float>(i % 100), 1, 3});
      runtime.Step(0.02f);
    }
    auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count() / kSteps);
  }
}
BENCHMARK(BM_PhysicsStep_TriggerPairsAtRest)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(30);
