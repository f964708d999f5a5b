// Shattering one prop as a bonus target does (BM_MeshDestroy/<cascades>):
// MeshDestroy::DestroyMesh on the vase, cut `cascades` times (2 cascades:
// up to 4 pieces, 3: up to 8), every piece made with its mesh, renderer,
// convex collider and rigid body in a live physics world. The pieces are
// removed and the vase restored between iterations, outside the timing.
// Goal: 2 ms or less.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameTypes.h"
#include "game/mechanics/bonus/destroy/MeshDestroy.h"

namespace {

void MeshDestroyBench(benchmark::State& state) {
  Game::RegisterAllTypes();
  Engine::Runtime runtime;
  auto mesh = runtime.Get<Engine::AssetDatabase>().Load<Engine::Mesh>("meshes/props/vase.mesh.json");
  if (!mesh) {
    state.SkipWithError("the vase mesh does not load");
    return;
  }
  Engine::GameObject* target = Engine::GameObject::Create("Target");
  Engine::GameObject* meshObject = Engine::GameObject::Create("Vase", &target->GetTransform());
  auto* filter = meshObject->AddComponent<Engine::MeshFilter>();
  filter->SetMesh(mesh);
  auto* destroy = target->AddComponent<Game::FreakObjects::MeshDestroy>();
  destroy->meshFilter = filter;
  destroy->meshRenderer = meshObject->AddComponent<Engine::MeshRenderer>();
  destroy->mass = 3.0f;
  destroy->explodeForce = 3.0f;
  destroy->cutCascades = static_cast<int32_t>(state.range(0));
  size_t pieces = 0;
  for (auto _ : state) {
    destroy->DestroyMesh();
    state.PauseTiming();
    pieces += destroy->Pieces().size();
    for (const auto& piece : destroy->Pieces()) Engine::Destroy(piece.GameObject());
    destroy->newObjects.clear();
    destroy->_isDestroyed = false;
    meshObject->SetActive(true);
    runtime.Step(1.0f / 60);
    state.ResumeTiming();
  }
  state.counters["pieces"] = benchmark::Counter(static_cast<double>(pieces), benchmark::Counter::kAvgIterations);
  state.counters["triangles"] = static_cast<double>(mesh->TriangleCount());
}

BENCHMARK(MeshDestroyBench)->Name("BM_MeshDestroy")->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
