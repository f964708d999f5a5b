// Update cost per frame of N running float tweens: our manager driven by a
// real runtime frame, and the same workload with libtweeny in this process.
// Heap allocations are counted (global operator new is replaced below) and
// reported per frame in steady state. The last line printed is the ratio of
// the two update costs for 64,000 tweens.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

#include <tweeny/tweeny.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"

namespace {
std::atomic<uint64_t> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
// GCC cannot see that these pair with the operator new above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrameMs = 16;
constexpr float kDuration = 60.0f;  // seconds; our tweens loop, tweeny's are rewound

void OursUpdate(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Engine::Runtime runtime;
  Engine::TweenManager& tweens = runtime.Get<Engine::TweenManager>();
  std::vector<float> values(static_cast<size_t>(n), 0.0f);
  for (int i = 0; i < n; ++i) {
    float* v = &values[static_cast<size_t>(i)];
    tweens.Float([v] { return *v; }, [v](float x) { *v = x; }, 1.0f + static_cast<float>(i % 7), kDuration)
        .WithLoops(Engine::kEndlessLoops);
  }
  runtime.RunFrames(3, kFrame);  // every tween has started: steady state from here
  const uint64_t before = g_allocations.load();
  int64_t frames = 0;
  for (auto _ : state) {
    runtime.Step(kFrame);
    ++frames;
  }
  const uint64_t allocations = g_allocations.load() - before;
  benchmark::DoNotOptimize(values.data());
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
  state.counters["live_tweens"] = static_cast<double>(tweens.Count());
}

void TweenyUpdate(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  using FloatTween = tweeny::tween<float>;
  std::vector<FloatTween> list;
  list.reserve(static_cast<size_t>(n));
  std::vector<float> values(static_cast<size_t>(n), 0.0f);
  for (int i = 0; i < n; ++i) {
    list.push_back(tweeny::from(0.0f)
                       .to(1.0f + static_cast<float>(i % 7))
                       .during(static_cast<uint16_t>(kDuration * 1000.0f))
                       .via(tweeny::easing::quadraticOut));
  }
  for (int f = 0; f < 3; ++f)
    for (int i = 0; i < n; ++i) values[static_cast<size_t>(i)] = list[static_cast<size_t>(i)].step(kFrameMs);
  const uint64_t before = g_allocations.load();
  int64_t frames = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < list.size(); ++i) {
      FloatTween& t = list[i];
      values[i] = t.step(kFrameMs);
      if (t.progress() >= 1.0f) t.seek(0);
    }
    ++frames;
  }
  const uint64_t allocations = g_allocations.load() - before;
  benchmark::DoNotOptimize(values.data());
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}

BENCHMARK(OursUpdate)->Arg(10000)->Arg(64000)->Unit(benchmark::kMicrosecond);
BENCHMARK(TweenyUpdate)->Arg(10000)->Arg(64000)->Unit(benchmark::kMicrosecond);

// Keeps the console output and remembers each benchmark's best time per
// iteration over its repetitions (the machine is shared: the minimum is the
// figure least disturbed by other work).
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
      const std::string name = r.run_name.str();
      const double us = r.GetAdjustedRealTime();
      auto best = microseconds.find(name);
      if (best == microseconds.end() || us < best->second) microseconds[name] = us;
      auto a = r.counters.find("allocs_per_frame");
      if (a != r.counters.end()) allocations[name] = std::max(allocations[name], a->second.value);
    }
  }
  std::map<std::string, double> microseconds;
  std::map<std::string, double> allocations;
};

}  // namespace

int main(int argc, char** argv) {
  Engine::Log::SetStderrEnabled(false);
  // Five repetitions unless told otherwise.
  std::vector<char*> args(argv, argv + argc);
  std::string repetitions = "--benchmark_repetitions=5";
  bool hasRepetitions = false;
  for (int i = 1; i < argc; ++i) hasRepetitions |= std::string(argv[i]).rfind("--benchmark_repetitions", 0) == 0;
  if (!hasRepetitions) args.push_back(repetitions.data());
  argc = static_cast<int>(args.size());
  argv = args.data();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  for (const auto& [name, us] : reporter.microseconds) {
    std::printf("%s: best %.1f us per frame, %.3f heap allocations per frame\n", name.c_str(), us,
                reporter.allocations[name]);
  }
  auto ours = reporter.microseconds.find("OursUpdate/64000");
  auto theirs = reporter.microseconds.find("TweenyUpdate/64000");
  if (ours == reporter.microseconds.end() || theirs == reporter.microseconds.end() || theirs->second <= 0.0) {
    std::printf("tween update ratio ours/tweeny: unavailable (run both 64000 benchmarks)\n");
    return 1;
  }
  std::printf("tween update ratio ours/tweeny: %.3f\n", ours->second / theirs->second);
  return 0;
}
