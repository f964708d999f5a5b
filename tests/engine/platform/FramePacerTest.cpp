/*
 * Times FramePacer against the steady clock, once at a low target rate and once with pacing off,
 * with a fixture that restores the shared frame rate after each test.
 */
#include "engine/platform/FramePacer.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/platform/ScreenSettings.h"

namespace Engine::Platform {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

class FramePacerTest : public ::testing::Test {
 protected:
  void TearDown() override { ScreenSettings::SetTargetFrameRate(saved_); }
  // Read while the fixture is built, before the test body sets its own rate.
  int saved_ = ScreenSettings::TargetFrameRate();
};

// At 4 frames a second a period is 250 ms: far above a busy machine's jitter.
TEST_F(FramePacerTest, FirstFrameRunsAtOnceAsOnePeriodThenTheScheduleHolds) {
  ScreenSettings::SetTargetFrameRate(4);
  FramePacer pacer;
  const auto start = Clock::now();
  EXPECT_FLOAT_EQ(pacer.WaitForNextFrame(), 0.25f);
  EXPECT_LT(SecondsSince(start), 0.2) << "the first frame waited for a period";
  const float second = pacer.WaitForNextFrame();
  // The first wait returns at once and the second ends one 250 ms period later; 10 ms are allowed
  // for rounding.
  EXPECT_GE(SecondsSince(start), 0.24);
  EXPECT_NEAR(second, 0.25f, 0.1f);
}

TEST_F(FramePacerTest, UnpacedFramesNeverWait) {
  // A target of 0 turns pacing off.
  ScreenSettings::SetTargetFrameRate(0);
  FramePacer pacer;
  const auto start = Clock::now();
  for (int i = 0; i < 3; ++i) EXPECT_GE(pacer.WaitForNextFrame(), 0.0f);
  EXPECT_LT(SecondsSince(start), 0.2);
}

}  // namespace
}  // namespace Engine::Platform
