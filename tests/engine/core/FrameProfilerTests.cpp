#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/FrameProfiler.h"
#include "engine/core/Runtime.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {

TEST(FrameProfiler, SummarisesMeanNinetyNinthPercentileAndMaximum) {
  FrameProfiler profiler;
  // 1..100 µs in any order: the 99th value is 99 µs.
  for (int us = 100; us >= 1; --us) profiler.Add(FramePhase::FrameHooks, std::chrono::microseconds(us));
  const FrameProfiler::PhaseSummary s = profiler.Summary(FramePhase::FrameHooks);
  EXPECT_NEAR(s.meanMs, 0.0505, 1e-9);
  EXPECT_DOUBLE_EQ(s.maxMs, 0.1);
  EXPECT_GE(s.p99Ms, 0.099);
  EXPECT_LE(s.p99Ms, 0.099 * 1.035);  // a bucket is 1/32 of its power of two wide
  // One slow frame in a hundred is the maximum, not the 99th percentile.
  FrameProfiler spiky;
  for (int i = 0; i < 99; ++i) spiky.Add(FramePhase::Late, 10us);
  spiky.Add(FramePhase::Late, 50ms);
  EXPECT_LE(spiky.Summary(FramePhase::Late).p99Ms, 0.0104);
  EXPECT_DOUBLE_EQ(spiky.Summary(FramePhase::Late).maxMs, 50.0);
  EXPECT_DOUBLE_EQ(spiky.Summary(FramePhase::Physics).maxMs, 0.0);  // never recorded
}

TEST(FrameProfiler, KeepsTheSlowestLevelLoadOnlyWhileEnabled) {
  FrameProfiler profiler;
  profiler.NoteLevelLoad("Off", 99.0);
  EXPECT_EQ(profiler.LevelLoads(), 0);
  profiler.SetEnabled(true);
  profiler.NoteLevelLoad("Park1", 4.0);
  profiler.NoteLevelLoad("Museum4", 7.5);
  profiler.NoteLevelLoad("Park2", 5.0);
  EXPECT_EQ(profiler.LevelLoads(), 3);
  EXPECT_DOUBLE_EQ(profiler.SlowestLevelLoadMs(), 7.5);
  EXPECT_EQ(profiler.SlowestLevel(), "Museum4");
}

TEST(FrameProfiler, RecordsNothingWhileOff) {
  Runtime runtime;
  runtime.RunFrames(3);
  EXPECT_EQ(runtime.Profiler().Frames(), 0);
  EXPECT_DOUBLE_EQ(runtime.Profiler().Summary(FramePhase::FrameHooks).maxMs, 0.0);
}

// Work plugged into a point of the frame is charged to the phase that runs it,
// and to no other.
TEST(FrameProfiler, ChargesEachPointOfTheFrameToItsPhase) {
  struct Case {
    FramePoint point;
    FramePhase phase;
  };
  const Case cases[] = {
      {FramePoint::FixedTweens, FramePhase::Physics},   {FramePoint::Input, FramePhase::Input},
      {FramePoint::NormalTweens, FramePhase::FrameHooks}, {FramePoint::Navigation, FramePhase::Animation},
      {FramePoint::Layout, FramePhase::Animation},       {FramePoint::CameraDirector, FramePhase::Late},
      {FramePoint::Render, FramePhase::Render},
  };
  constexpr auto kWork = 20ms;
  for (const Case& c : cases) {
    Runtime runtime;
    runtime.Profiler().SetEnabled(true);
    runtime.AtPoint(c.point, [&](float) { std::this_thread::sleep_for(kWork); });
    runtime.Step(0.05f);  // long enough for a physics step
    EXPECT_EQ(runtime.Profiler().Frames(), 1);
    EXPECT_GE(runtime.Profiler().FrameSummary().maxMs, 20.0);  // the whole frame holds it too
    for (int i = 0; i < static_cast<int>(FramePhase::Count); ++i) {
      const auto phase = static_cast<FramePhase>(i);
      const double maxMs = runtime.Profiler().Summary(phase).maxMs;
      if (phase == c.phase)
        EXPECT_GE(maxMs, 20.0) << FrameProfiler::PhaseName(phase) << " for point " << static_cast<int>(c.point);
      else
        EXPECT_LT(maxMs, 20.0) << FrameProfiler::PhaseName(phase) << " for point " << static_cast<int>(c.point);
    }
  }
}

}  // namespace
