// The start-up's own work, from a fresh runtime to its first frame: the
// start-up scene loads from the shipped content and its first frame runs
// (on a first launch, the tutorial's mechanic and level load in it), as a
// headless run does on a fresh data folder. The process around it (the
// dynamic loader, the preference store) is not in it: `--stats`
// first_frame_ms and scripts/bench have the whole. Budget: start to first
// frame headless within 50 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "support/TempFolder.h"

namespace {

void BM_StartUpToFirstFrame(benchmark::State& state) {
  Game::RegisterAllTypes();
  TestSupport::TempFolder data;
  Engine::Platform::DataFolder::Use(data.Path());
  Engine::Log::SetStderrEnabled(false);
  for (auto _ : state) {
    // A first launch each time: no progress, so the tutorial starts.
    Engine::Platform::ScopedPreferences prefs{std::make_shared<Engine::Platform::MemoryPreferenceStore>()};
    auto runtime = std::make_unique<Engine::Runtime>();
    Engine::UiSystem::Of(*runtime);
    Engine::ImmediateGui::Of(*runtime);
    runtime->SetDrawListsWanted([] { return false; });
    if (!Engine::SceneAsset::Load(runtime->Get<Engine::AssetDatabase>(), "scenes/Main.json", runtime->GetScene())) {
      state.SkipWithError("the start-up scene does not load (run mimic-heist --validate)");
      break;
    }
    runtime->Step(1.0f / 60.0f);
    state.PauseTiming();  // tearing the runtime down is not start-up
    runtime.reset();
    state.ResumeTiming();
  }
  Engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
