// Loading one main level as the mechanic does (BM_LevelLoad/<level name>, one
// per main level): the template (already read
// from disk, as after the first load) instantiated under the mechanic's level
// parent, which builds the level's navigation mesh before its creation hooks
// run. The level is destroyed between iterations, outside the timing. Goal:
// 30 ms or less.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Preferences.h"
#include "game/GameTypes.h"

namespace {

void LevelLoad(benchmark::State& state, const std::string& path) {
  Game::RegisterAllTypes();
  Engine::Platform::ScopedPreferences prefs{std::make_shared<Engine::Platform::MemoryPreferenceStore>()};
  Engine::Log::SetStderrEnabled(false);
  Engine::Runtime runtime;
  std::shared_ptr<Engine::Template> level = runtime.Get<Engine::AssetDatabase>().Load<Engine::Template>(path);
  if (!level) {
    Engine::Log::SetStderrEnabled(true);
    state.SkipWithError(("the level does not load: " + path).c_str());
    return;
  }
  Engine::GameObject* parent = Engine::GameObject::Create("Levels");
  for (auto _ : state) {
    Engine::GameObject* copy = level->Instantiate(&parent->GetTransform());
    state.PauseTiming();
    auto* surface = copy ? copy->GetComponent<Engine::NavMeshSurface>() : nullptr;
    if (!surface || !surface->GetNavMesh()) {
      state.SkipWithError("the level has no navigation mesh");
      break;
    }
    Engine::Destroy(copy);
    runtime.Step(1.0f / 60);
    state.ResumeTiming();
  }
  Engine::Log::SetStderrEnabled(true);
}

const bool kRegistered = [] {
  for (const char* group : {"Park", "Warehouse", "Museum"})
    for (int number = 1; number <= 4; ++number) {
      const std::string name = group + std::to_string(number);
      benchmark::RegisterBenchmark(("BM_LevelLoad/" + name).c_str(), LevelLoad, "levels/" + name + ".json")
          ->Unit(benchmark::kMillisecond);
    }
  return true;
}();

}  // namespace
