// One headless frame of the start-up scene, set up as the app's headless run
// sets it up, on the shipped content in a fresh data folder, with the
// tutorial's first start screen waiting for a tap. `x_real_time` is game
// time over the time measured: how many times faster than real time a
// headless run plays at 60 frames a second.
//
// The first variant is a frame nothing draws (the draw lists are skipped, as
// in a headless run outside its screenshots); the second fills them, as a
// frame that a window or a screenshot shows.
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

constexpr float kFrameTime = 1.0f / 60.0f;

// Keeps the game's log lines out of the benchmark's output, and collects them.
struct QuietLog {
  QuietLog() { Engine::Log::SetStderrEnabled(false); }
  ~QuietLog() { Engine::Log::SetStderrEnabled(true); }
  Engine::LogCapture lines;
};

void StartUpSceneFrame(benchmark::State& state, bool drawListsWanted) {
  Game::RegisterAllTypes();
  TestSupport::TempFolder data;
  Engine::Platform::DataFolder::Use(data.Path());
  Engine::Platform::ScopedPreferences prefs{std::make_shared<Engine::Platform::MemoryPreferenceStore>()};
  QuietLog quiet;
  Engine::Runtime runtime;
  Engine::UiSystem::Of(runtime);
  Engine::ImmediateGui::Of(runtime);
  runtime.SetDrawListsWanted([drawListsWanted] { return drawListsWanted; });
  if (!Engine::SceneAsset::Load(runtime.Get<Engine::AssetDatabase>(), "scenes/Main.json", runtime.GetScene())) {
    state.SkipWithError("the start-up scene does not load (run mimic-heist --validate)");
    return;
  }
  runtime.RunFrames(120, kFrameTime);  // the first start screen is up and still
  if (!quiet.lines.Contains("GAME_CYCLE:: LOADED NEW MECHANIC") || quiet.lines.Contains("GAME_CYCLE:: start level")) {
    state.SkipWithError("the tutorial is not waiting on its first start screen");
    return;
  }
  for (auto _ : state) runtime.Step(kFrameTime);
  state.counters["x_real_time"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kFrameTime, benchmark::Counter::kIsRate);
}

void BM_StartUpSceneHeadlessFrame(benchmark::State& state) { StartUpSceneFrame(state, false); }
BENCHMARK(BM_StartUpSceneHeadlessFrame)->Unit(benchmark::kMicrosecond);

void BM_StartUpSceneFrameWithDrawLists(benchmark::State& state) { StartUpSceneFrame(state, true); }
BENCHMARK(BM_StartUpSceneFrameWithDrawLists)->Unit(benchmark::kMicrosecond);

}  // namespace
