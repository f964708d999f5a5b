#pragma once
// FrameProfiler: how long each phase of the frame takes, over a whole run.
// Off by default; while off, each mark in Runtime::Step is one branch on a
// flag. Turning it on allocates its tables once; recording a frame never
// allocates. Durations go into a histogram with 32 buckets per power of two
// (nanoseconds), so a percentile reads at most ~3 % high; the mean and the
// maximum are exact.
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

// The phases of one frame, in the order Runtime::Step runs them.
enum class FramePhase : int32_t {
  FirstFrameHooks,  // (with the answers to earlier file saves, which come just before)
  Physics,          // all physics steps of the frame
  Input,            // pointer events, pause hooks
  FrameHooks,       // per-frame hooks, normal-update tweens
  Routines,         // routines waiting for the next frame, seconds or a condition
  Animation,        // navigation agents, animators and clip players, interface layout
  Late,             // late hooks, late-update tweens, camera director, rig constraints
  Render,           // draw lists, rendering, immediate-mode interface
  EndOfFrame,       // routines waiting for the end of the frame
  Destructions,     // deferred destructions
  Count
};

class FrameProfiler {
 public:
  // Summary of one phase over every recorded frame, in milliseconds.
  struct PhaseSummary {
    double meanMs = 0;
    double p99Ms = 0;
    double maxMs = 0;
  };

  FrameProfiler();
  ~FrameProfiler();
  FrameProfiler(const FrameProfiler&) = delete;
  FrameProfiler& operator=(const FrameProfiler&) = delete;

  // The name of a phase as the stats file writes it ("physics", ...).
  static const char* PhaseName(FramePhase phase);

  void SetEnabled(bool enabled);
  bool Enabled() const { return enabled_; }

  // Runtime::Step calls these: BeginFrame first, then EndPhase after each phase.
  void BeginFrame() {
    if (enabled_) StartFrame();
  }
  void EndPhase(FramePhase phase) {
    if (enabled_) MarkPhase(phase);
  }

  // Adds one frame's time of a phase directly (what EndPhase does with the clock).
  void Add(FramePhase phase, std::chrono::nanoseconds duration);

  // Frames begun while enabled.
  int64_t Frames() const { return frames_; }
  PhaseSummary Summary(FramePhase phase) const;
  // The whole frame, BeginFrame to the last EndPhase.
  PhaseSummary FrameSummary() const;

  // A level finished loading in `milliseconds` (kept only while enabled).
  void NoteLevelLoad(const std::string& level, double milliseconds);
  int64_t LevelLoads() const { return levelLoads_; }
  double SlowestLevelLoadMs() const { return slowestLoadMs_; }
  const std::string& SlowestLevel() const { return slowestLevel_; }

 private:
  static constexpr int kSubBuckets = 32;  // per power of two
  static constexpr int kMaxBits = 41;      // durations above 2^41 ns (~37 min) count as that
  static constexpr int kBuckets = (kMaxBits - 4) * kSubBuckets;
  struct PhaseRecord {
    uint64_t count = 0;
    uint64_t totalNs = 0;
    uint64_t maxNs = 0;
    std::array<uint32_t, kBuckets> buckets{};
  };
  using Clock = std::chrono::steady_clock;

  static int BucketOf(uint64_t ns);
  static void AddTo(PhaseRecord& record, uint64_t ns);
  static PhaseSummary Summarise(const PhaseRecord& record);
  static uint64_t BucketTop(int bucket);
  void StartFrame();
  void MarkPhase(FramePhase phase);

  bool enabled_ = false;
  int64_t frames_ = 0;
  Clock::time_point frameStart_{};
  Clock::time_point mark_{};
  // The phases, then the whole frame.
  std::unique_ptr<std::array<PhaseRecord, static_cast<size_t>(FramePhase::Count) + 1>> records_;
  int64_t levelLoads_ = 0;
  double slowestLoadMs_ = 0;
  std::string slowestLevel_;
};

}  // namespace Engine
