// Preference store costs: a changed-value write (one committed transaction on
// prefs.db) and a cached read, at the store and through a preference-backed
// value. The in-memory store is the reference; ratios are printed at the end.
//
//   build/release/bench/prefs/bench_prefs [--benchmark_min_time=0.2]
// Set MH_BENCH_DIR to put prefs.db on another file system (the default is
// the system temp folder).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "game/gamedata/IntPlayerPrefsHandler.h"

using namespace Engine::Platform;
using Orlix::GameData::PPSave::IntPlayerPrefsHandler;

namespace {

// A fresh folder for prefs.db, removed afterwards. Problem() is non-empty
// when it could not be made.
class BenchFolder {
 public:
  BenchFolder() {
    const char* base = std::getenv("MH_BENCH_DIR");
    std::string pattern =
        (base ? std::filesystem::path(base) : std::filesystem::temp_directory_path()).string() + "/mh-prefs-bench-XXXXXX";
    if (mkdtemp(pattern.data()))
      path_ = pattern;
    else
      problem_ = "cannot make a folder from " + pattern + ": " + std::strerror(errno);
  }
  ~BenchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  std::string File() const { return path_ + "/prefs.db"; }
  const std::string& Problem() const { return problem_; }

 private:
  std::string path_;
  std::string problem_;
};

// The store under test, or null after stopping the benchmark with the reason.
std::shared_ptr<PreferenceStore> MakeStore(benchmark::State& state, const BenchFolder& folder) {
  if (state.range(0) == 0) return std::make_shared<MemoryPreferenceStore>();
  std::string problem = folder.Problem();
  std::shared_ptr<PreferenceStore> store;
  if (problem.empty()) store = SqlitePreferenceStore::Open(folder.File());
  if (!store && problem.empty()) problem = "cannot open " + folder.File();
  if (!store) state.SkipWithError(problem.c_str());
  return store;
}

void StoreChangedWrite(benchmark::State& state) {
  BenchFolder folder;
  auto store = MakeStore(state, folder);
  if (!store) return;
  int32_t v = 0;
  for (auto _ : state) store->SetInt("LevelNumber", ++v);
}

void StoreCachedRead(benchmark::State& state) {
  BenchFolder folder;
  auto store = MakeStore(state, folder);
  if (!store) return;
  for (int i = 0; i < 20; ++i) store->SetInt("key" + std::to_string(i), i);
  store->SetInt("LevelNumber", 5);
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("LevelNumber", 1));
}

// Through a handler: the comparison, the store write and the yellow log line.
void HandlerChangedWrite(benchmark::State& state) {
  BenchFolder folder;
  auto store = MakeStore(state, folder);
  if (!store) return;
  ScopedPreferences use(store);
  IntPlayerPrefsHandler h("PlayerMoneyCount", 0);
  int32_t v = 0;
  for (auto _ : state) h.AssignValue(++v);
}

void HandlerCachedRead(benchmark::State& state) {
  BenchFolder folder;
  auto store = MakeStore(state, folder);
  if (!store) return;
  ScopedPreferences use(store);
  IntPlayerPrefsHandler h("PlayerMoneyCount", 0);
  h.AssignValue(7);
  for (auto _ : state) {
    benchmark::DoNotOptimize(h.Value());
    h.AssignValue(7);  // unchanged: one comparison
  }
}

BENCHMARK(StoreChangedWrite)->ArgName("sqlite")->Arg(0)->Arg(1);
BENCHMARK(StoreCachedRead)->ArgName("sqlite")->Arg(0)->Arg(1);
BENCHMARK(HandlerChangedWrite)->ArgName("sqlite")->Arg(0)->Arg(1);
BENCHMARK(HandlerCachedRead)->ArgName("sqlite")->Arg(0)->Arg(1);

// Prints, after the usual table, each SQLite case against its memory run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const char* name : {"StoreChangedWrite", "StoreCachedRead", "HandlerChangedWrite", "HandlerCachedRead"}) {
      auto memory = times_.find(std::string(name) + "/sqlite:0");
      auto sqlite = times_.find(std::string(name) + "/sqlite:1");
      if (memory == times_.end() || sqlite == times_.end() || memory->second <= 0) continue;
      std::printf("%-20s sqlite / memory = %.1fx\n", name, sqlite->second / memory->second);
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  Engine::Log::SetStderrEnabled(false);  // the handler's log lines would dominate
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
