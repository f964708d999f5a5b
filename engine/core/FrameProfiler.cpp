/*
 * Times frame phases with a steady clock and keeps, for each phase and for the whole frame, a
 * count, a sum, a maximum and a histogram of nanoseconds. StartFrame sets both time marks;
 * MarkPhase then charges the time since the previous mark to the phase that just ended, so phases
 * lie end to end without gaps. Destructions has to be marked last, because that mark also writes
 * the whole-frame record. Summaries are worked out from the records on demand.
 */
#include "engine/core/FrameProfiler.h"

#include <algorithm>
#include <bit>
#include <cassert>

namespace Engine {

FrameProfiler::FrameProfiler() = default;
FrameProfiler::~FrameProfiler() = default;

const char* FrameProfiler::PhaseName(FramePhase phase) {
  switch (phase) {
    case FramePhase::FirstFrameHooks: return "first_frame_hooks";
    case FramePhase::Physics: return "physics";
    case FramePhase::Input: return "input";
    case FramePhase::FrameHooks: return "frame_hooks";
    case FramePhase::Routines: return "routines";
    case FramePhase::Animation: return "navigation_animation_layout";
    case FramePhase::Late: return "late";
    case FramePhase::Render: return "render";
    case FramePhase::EndOfFrame: return "end_of_frame_routines";
    case FramePhase::Destructions: return "destructions";
    case FramePhase::Count: break;
  }
  assert(false && "not a frame phase");
  return "?";
}

namespace {
// The whole frame takes the slot just after the last phase, hence the arrays of kWholeFrame + 1
// records.
constexpr size_t kWholeFrame = static_cast<size_t>(FramePhase::Count);
}

void FrameProfiler::SetEnabled(bool enabled) {
  // Switching off keeps the records, so earlier results stay readable and a later switch-on adds
  // to them.
  if (enabled && !records_) records_ = std::make_unique<std::array<PhaseRecord, kWholeFrame + 1>>();
  enabled_ = enabled;
}

void FrameProfiler::StartFrame() {
  ++frames_;
  frameStart_ = mark_ = Clock::now();
}

void FrameProfiler::MarkPhase(FramePhase phase) {
  const Clock::time_point now = Clock::now();
  // Comes before the whole-frame write below, since Add creates records_ if it is still null.
  Add(phase, now - mark_);
  mark_ = now;
  if (phase == FramePhase::Destructions)
    AddTo((*records_)[kWholeFrame], static_cast<uint64_t>(std::chrono::nanoseconds(now - frameStart_).count()));
}

// Values below 32 ns have a bucket each; above, each power of two is split
// into 32 equal buckets.
int FrameProfiler::BucketOf(uint64_t ns) {
  if (ns < kSubBuckets) return static_cast<int>(ns);
  // The clamp limits top to 40, so the highest index is (40 - 4) * 32 + 31 = 1183, the last of the
  // 1184 buckets.
  ns = std::min<uint64_t>(ns, (uint64_t{1} << kMaxBits) - 1);
  const int top = std::bit_width(ns) - 1;  // >= 5
  // The five bits below the leading one pick the sub-bucket. For 100 ns, top is 6 and sub is 50 &
  // 31 = 18, giving bucket 2 * 32 + 18 = 82.
  const int sub = static_cast<int>((ns >> (top - 5)) & (kSubBuckets - 1));
  return (top - 4) * kSubBuckets + sub;
}

// The largest value that falls into `bucket`.
uint64_t FrameProfiler::BucketTop(int bucket) {
  if (bucket < kSubBuckets) return static_cast<uint64_t>(bucket);
  // Inverts BucketOf: bucket 82 gives top 6, sub 18 and width 2, so its largest value is 50 * 2 +
  // 1 = 101 ns.
  const int top = bucket / kSubBuckets + 4;
  const uint64_t sub = static_cast<uint64_t>(bucket % kSubBuckets);
  const uint64_t width = uint64_t{1} << (top - 5);
  return (kSubBuckets + sub) * width + width - 1;
}

void FrameProfiler::Add(FramePhase phase, std::chrono::nanoseconds duration) {
  assert(phase != FramePhase::Count);
  if (!records_) records_ = std::make_unique<std::array<PhaseRecord, kWholeFrame + 1>>();
  // A negative duration counts as 0; cast directly, it would become a huge unsigned value.
  AddTo((*records_)[static_cast<size_t>(phase)], duration.count() > 0 ? static_cast<uint64_t>(duration.count()) : 0);
}

void FrameProfiler::AddTo(PhaseRecord& r, uint64_t ns) {
  ++r.count;
  r.totalNs += ns;
  r.maxNs = std::max(r.maxNs, ns);
  ++r.buckets[static_cast<size_t>(BucketOf(ns))];
}

FrameProfiler::PhaseSummary FrameProfiler::Summary(FramePhase phase) const {
  return records_ ? Summarise((*records_)[static_cast<size_t>(phase)]) : PhaseSummary{};
}

FrameProfiler::PhaseSummary FrameProfiler::FrameSummary() const {
  return records_ ? Summarise((*records_)[kWholeFrame]) : PhaseSummary{};
}

FrameProfiler::PhaseSummary FrameProfiler::Summarise(const PhaseRecord& r) {
  PhaseSummary s;
  if (r.count == 0) return s;
  constexpr double kNsPerMs = 1e6;
  s.meanMs = static_cast<double>(r.totalNs) / static_cast<double>(r.count) / kNsPerMs;
  s.maxMs = static_cast<double>(r.maxNs) / kNsPerMs;
  // The 99th percentile: the smallest value at or below which 99 % of the frames lie.
  const uint64_t rank = (r.count * 99 + 99) / 100;
  // The rank is rounded up: 1 frame gives rank 1, 200 frames give rank 198.
  uint64_t seen = 0;
  for (int b = 0; b < kBuckets; ++b) {
    seen += r.buckets[static_cast<size_t>(b)];
    if (seen >= rank) {
      // A bucket's top can exceed every recorded value, so the maximum caps it: a single 100 ns
      // sample reports 100, not 101.
      s.p99Ms = static_cast<double>(std::min(BucketTop(b), r.maxNs)) / kNsPerMs;
      break;
    }
  }
  return s;
}

void FrameProfiler::NoteLevelLoad(const std::string& level, double milliseconds) {
  if (!enabled_) return;
  ++levelLoads_;
  // The first load is taken whatever its time, so even a 0 ms load gets its name stored. On a tie
  // the earlier level stays.
  if (levelLoads_ == 1 || milliseconds > slowestLoadMs_) {
    slowestLoadMs_ = milliseconds;
    slowestLevel_ = level;
  }
}

}  // namespace Engine
