// Loading and instantiating a level-sized template (a few hundred objects
// with references inside and one scene reference each). Budget: a level
// load, instantiation included, within 30 ms on this machine. The reference
// is cloning the same hierarchy as a live object (no file, no scene refs).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneAsset.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"
#include "engine/assets/AssetTestTypes.h"

namespace {

std::string LevelJson(int guards) {
  std::string s = R"({"kind": "template", "name": "Level", "children": [)";
  for (int i = 0; i < guards; ++i) {
    std::string n = "G" + std::to_string(i);
    if (i) s += ",";
    s += R"({"name": ")" + n + R"(", "transform": {"localPosition": [1, 0, 2], "localRotation": [0, 90, 0]},
      "components": [{"type": "TestGuard", "fields": {"speed": 2, "label": "g", "tuning": {"steps": [1, 2, 3]},
        "view": ")" + n + R"(/View", "waypoints": [")" + n + R"(/A", ")" + n + R"(/B"],
        "balance": {"scene": "World/Balance"}}}],
      "children": [{"template": "templates/Eye.json", "name": "View"}, {"name": "A"}, {"name": "B"}]})";
  }
  return s + "]}";
}

// The fixture scene and the level; `problem` says why they did not load
// (the load errors are logged above it), and a benchmark then stops with it
// instead of timing a failed load.
struct Fixture {
  Fixture() {
    AssetTest::RegisterTestTypes();
    db.SetContentRoot(AssetTest::FixtureDir());
    db.AddMemoryFile("Level.json", LevelJson(100));
    if (!Engine::SceneAsset::Load(db, "scenes/World.json", rt.GetScene()))
      problem = "the fixture scene scenes/World.json does not load from " + db.ContentRoot();
    else if (!db.Load<Engine::Template>("Level.json"))
      problem = "the level template does not load with the fixtures in " + db.ContentRoot();
  }
  bool Ready(benchmark::State& state) const {
    if (!problem.empty()) state.SkipWithError(problem.c_str());
    return problem.empty();
  }
  Engine::Runtime rt;
  Engine::AssetDatabase& db = rt.Get<Engine::AssetDatabase>();
  std::string problem;
};

void BM_LoadLevelTemplate(benchmark::State& state) {
  Fixture f;
  if (!f.Ready(state)) return;
  for (auto _ : state) {
    f.db.AddMemoryFile("Level.json", LevelJson(100));  // forgets the cached load
    auto level = f.db.Load<Engine::Template>("Level.json");
    if (!level) {
      state.SkipWithError("the level template stopped loading");
      break;
    }
    benchmark::DoNotOptimize(level);
  }
}
BENCHMARK(BM_LoadLevelTemplate)->Unit(benchmark::kMillisecond);

template <bool FromTemplate>
void Instantiate(benchmark::State& state) {
  Fixture f;
  if (!f.Ready(state)) return;
  auto t = f.db.Load<Engine::Template>("Level.json");
  for (auto _ : state) {
    Engine::GameObject* copy = FromTemplate ? t->Instantiate() : Engine::Instantiate(t->Root());
    state.PauseTiming();
    f.rt.Destroy(copy);
    f.rt.Step(1.0f / 60.0f);
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(Engine::Lifecycle::Subtree(t->Root(), false).size());
}
void BM_InstantiateLevelTemplate(benchmark::State& state) { Instantiate<true>(state); }
void BM_CloneLiveHierarchyReference(benchmark::State& state) { Instantiate<false>(state); }
BENCHMARK(BM_InstantiateLevelTemplate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CloneLiveHierarchyReference)->Unit(benchmark::kMillisecond);

}  // namespace
