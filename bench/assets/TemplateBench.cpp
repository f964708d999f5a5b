// Loading and instantiating a level-sized template (a few hundred objects
// with references inside and one scene reference each). Budget: a level
// load, instantiation included, within 30 ms on this machine. The reference
// is cloning the same hierarchy as a live object (no file, no scene refs).
#include <benchmark/benchmark.h>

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

struct Fixture {
  Fixture() {
    AssetTest::RegisterTestTypes();
    db.SetContentRoot(AssetTest::FixtureDir());
    db.AddMemoryFile("Level.json", LevelJson(100));
    Engine::SceneAsset::Load(db, "scenes/World.json", rt.GetScene());
  }
  Engine::Runtime rt;
  Engine::AssetDatabase& db = rt.Get<Engine::AssetDatabase>();
};

void BM_LoadLevelTemplate(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    f.db.AddMemoryFile("Level.json", LevelJson(100));  // forgets the cached load
    benchmark::DoNotOptimize(f.db.Load<Engine::Template>("Level.json"));
  }
}
BENCHMARK(BM_LoadLevelTemplate)->Unit(benchmark::kMillisecond);

template <bool FromTemplate>
void Instantiate(benchmark::State& state) {
  Fixture f;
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
