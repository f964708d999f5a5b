// One frame of a main level in the middle of its first stage, one benchmark
// per main level (BM_MainLevelFrame/<level name>), set up as the game sets it
// up: the start-up scene on the shipped content, past the tutorial, at the
// level's place in its group, the real mechanic with its thief and canvas,
// the level spawned and started. The
// autoplay bot taps the start and, once the thief is inside the first stage,
// the option that hides it; then the bot stops and the frames are timed while
// the disguised thief stands in the stage and the watcher scans for it (game
// logic, physics, navigation, animation; nothing is drawn). Goal: 0.1 ms or
// less (mean).
//
// `allocs_per_frame` counts the calls to operator new in the timed frames;
// with MH_ALLOC_TRACE=1 in the environment their call stacks go to stderr.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/game/AllocationCounter.h"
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
#include "game/autoplay/AutoplayBot.h"
#include "game/flow/GlobalGameController.h"
#include "game/mechanics/disguise/MainMechanic.h"
#include "game/mechanics/disguise/MainMechanicLevel.h"
#include "game/mechanics/disguise/PlayerController.h"
#include "game/mechanics/disguise/Stage.h"
#include "game/mechanics/disguise/TriggerModule.h"
#include "game/watchers/Enemy.h"
#include "support/TempFolder.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 120 * 60;

Game::Disguise::MainMechanic* CurrentMainMechanic() {
  Game::GlobalGameController* game = Game::GlobalGameController::InstObj();
  return game ? dynamic_cast<Game::Disguise::MainMechanic*>(game->mainWithBonusMechanicModule.CurrentMechanic()) : nullptr;
}

// The main levels by group, in play order.
constexpr const char* kGroups[] = {"Park", "Warehouse", "Museum"};
constexpr int kLevelsPerGroup = 4;

// The first stage of the level `name` while the thief is inside it and the
// stage is still being played; null otherwise.
Game::Disguise::Stage* FirstStageInPlay(const std::string& name) {
  Game::Disguise::MainMechanic* mechanic = CurrentMainMechanic();
  if (!mechanic || !mechanic->player.Get()) return nullptr;
  auto* level = dynamic_cast<Game::Disguise::MainMechanicLevel*>(mechanic->CurrentLevel());
  if (!level || level->GetGameObject().Name() != name || level->StagesCount() < 1) return nullptr;
  Game::Disguise::Stage* stage = level->stages[0].Get();
  auto* triggers = mechanic->player->GetGameObject().GetComponent<Game::Player::TriggerModule>();
  if (!stage || !triggers || !triggers->CurrentStage() || !stage->IsActive()) return nullptr;
  return stage;
}

bool WatcherSearching(Game::Disguise::Stage& stage) {
  return stage.enemy.Get() && stage.enemy->searchModule.Status() == Game::Watchers::SearchModule::StatusSearch::None;
}

// What the set-up found wrong, or empty when the first stage of `name` is in play.
std::string SetUpMidStage(Engine::Runtime& runtime, const std::string& name) {
  Engine::LogCapture lines;
  if (!Engine::SceneAsset::Load(runtime.Get<Engine::AssetDatabase>(), "scenes/Main.json", runtime.GetScene()))
    return "the start-up scene does not load (run mimic-heist --validate)";
  Game::Autoplay::AutoplayBot bot(Game::Autoplay::Goal::Win);
  const auto disguised = [&] { return lines.Contains("autoplay: stage 1: ") && lines.Contains("(Invisible)"); };
  for (int frame = 0; frame < 30 * 60 && !disguised(); ++frame) {
    runtime.Step(kFrameTime);
    bot.Update(runtime);
  }
  if (!disguised())
    return "the bot did not disguise the thief in the first stage within 30 s";
  runtime.RunFrames(60, kFrameTime);  // the disguise is on and the picker has settled
  // Two minutes of the stage before the timed frames: what a level grows
  // once (the tween spares, a clip's first binding, the music's next track)
  // has grown by then, and the frames timed are the steady state.
  runtime.RunFrames(kWarmUpFrames, kFrameTime);
  Game::Disguise::Stage* stage = FirstStageInPlay(name);
  if (!stage) return "the thief is not inside the first stage of " + name;
  if (!WatcherSearching(*stage)) return "the first stage's watcher is not scanning";
  return {};
}

void MainLevelFrame(benchmark::State& state, int group, int index) {
  const std::string name = kGroups[group] + std::to_string(index + 1);
  Game::RegisterAllTypes();
  TestSupport::TempFolder data;
  Engine::Platform::DataFolder::Use(data.Path());
  auto store = std::make_shared<Engine::Platform::MemoryPreferenceStore>();
  store->SetInt("LC_IsFirstLaunch", 0);  // past the tutorial, at the level
  store->SetInt("LevelGroupNumber", group);
  store->SetInt("LevelPrefabNumber", index);
  Engine::Platform::ScopedPreferences prefs{store};
  Engine::Log::SetStderrEnabled(false);
  Engine::Runtime runtime;
  Engine::UiSystem::Of(runtime);
  Engine::ImmediateGui::Of(runtime);
  runtime.SetDrawListsWanted([] { return false; });
  if (std::string why = SetUpMidStage(runtime, name); !why.empty()) {
    Engine::Log::SetStderrEnabled(true);
    state.SkipWithError(why.c_str());
    return;
  }
  BenchSupport::AllocationCounter allocations;
  {
    BenchSupport::AllocationTrace trace(name.c_str());
    for (auto _ : state) runtime.Step(kFrameTime);
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(allocations.Count()) / frames;
  Game::Disguise::Stage* stage = FirstStageInPlay(name);
  Engine::Log::SetStderrEnabled(true);
  if (!stage || !WatcherSearching(*stage)) state.SkipWithError("the first stage ended while the frames were timed");
}
// BM_MainLevelFrame/<level name> for every main level.
const bool kRegistered = [] {
  for (int group = 0; group < 3; ++group)
    for (int index = 0; index < kLevelsPerGroup; ++index)
      benchmark::RegisterBenchmark(("BM_MainLevelFrame/" + std::string(kGroups[group]) + std::to_string(index + 1)).c_str(),
                                   MainLevelFrame, group, index)
          ->Unit(benchmark::kMicrosecond);
  return true;
}();

}  // namespace
