// Defaults, eases, one update of a tween, loops and the manager's passes.
#include <gtest/gtest.h>

#include <cmath>

#include "TweenTestKit.h"

using namespace Engine;
using TweenTest::Kit;
using TweenTest::kFrame;

// Checks the parts of a single tween: the ease curves, when the start value is read, delay,
// rounding, loop modes, time scaling and the pass in which it advances. Creating a tween changes
// nothing by itself; its first update reads the start value, and later updates write eased values
// until the last loop ends. Most steps are simple fractions, so the expected values can be worked
// out by hand. The pass tests at the end fix the order between component hooks, physics steps and
// tweens, which decides whether a new tween moves in the same frame.
TEST(TweenEase, FormulasAtSamplePoints) {
  struct Case {
    Ease ease;
    float p, expected;
  };
  // The bounce samples fall in different arcs of the curve: 0.2 lies below 1/2.75, 0.5 below
  // 2/2.75 and 0.95 above 2.5/2.75. InBounce is OutBounce mirrored, so 0.3 is checked as one minus
  // the value at 0.7.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InExpo, 0.0f, 0.0f},
      {Ease::InExpo, 0.5f, std::exp2(-5.0f)},
      {Ease::OutExpo, 1.0f, 1.0f},
      {Ease::OutExpo, 0.5f, 1.0f - std::exp2(-5.0f)},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::OutBack, 0.5f, 0.25f * (2.70158f * -0.5f + 1.70158f) + 1.0f},
      {Ease::OutBounce, 0.2f, 7.5625f * 0.04f},
      {Ease::OutBounce, 0.5f, 7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f},
      {Ease::OutBounce, 0.95f, 7.5625f * (0.95f - 2.625f / 2.75f) * (0.95f - 2.625f / 2.75f) + 0.984375f},
      {Ease::InBounce, 0.3f, 1.0f - 7.5625f * (0.7f - 1.5f / 2.75f) * (0.7f - 1.5f / 2.75f) - 0.75f},
  };
  for (const Case& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.p), c.expected, 1e-5f) << EaseName(c.ease) << " p=" << c.p;
  // Whatever its shape between, each ease must give 0 at the start and 1 at the end, or a tween
  // would jump when it starts or miss its target. The loop takes in any ease added before Count.
  for (int e = 0; e < static_cast<int>(Ease::Count); ++e) {
    EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 0.0f), 0.0f, 1e-5f) << EaseName(static_cast<Ease>(e));
    EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 1.0f), 1.0f, 1e-5f) << EaseName(static_cast<Ease>(e));
  }
}

TEST(TweenBasics, FrameTimeIsCappedLikeTheRestOfTheFrame) {
  Kit k;
  k.FloatTo(10.0f, 1.0f).WithEase(Ease::Linear);
  // Uncapped, the value would reach 5.
  k.Frames(1, 0.5f);  // a long frame counts as 0.333 s
  EXPECT_NEAR(k.value, 3.33f, 1e-3f);
}

TEST(TweenBasics, StartsOnFirstUpdateWithOutQuadAndReadsStartThen) {
  Kit k;
  k.value = 5.0f;
  Tween t = k.FloatTo(10.0f, 1.0f);
  EXPECT_EQ(k.value, 5.0f);  // nothing happens inside the creating call
  k.value = 2.0f;            // the start is read at the first update, not at creation
  k.Frames(1, 0.25f);
  // OutQuad at 0.25 is 0.4375, so the value is 2 + 8 * 0.4375 = 5.5. A start read at creation
  // would give 5 + 5 * 0.4375 = 7.1875.
  EXPECT_NEAR(k.value, 2.0f + 8.0f * EaseValue(Ease::OutQuad, 0.25f), 1e-5f);
  EXPECT_TRUE(t.IsPlaying());
  k.Frames(3, 0.25f);
  EXPECT_FLOAT_EQ(k.value, 10.0f);
  EXPECT_FALSE(t.IsAlive());  // auto-killed on completion
  EXPECT_EQ(k.Tweens().Count(), 0u);
}

TEST(TweenBasics, ZeroDurationCompletesOnFirstUpdateNotWhenCreated) {
  Kit k;
  bool completed = false;
  // The completion callback is attached after FloatTo returns, so a tween that completed inside
  // that call would never report it.
  k.FloatTo(3.0f, 0.0f).WhenCompleted([&] { completed = true; });
  EXPECT_FALSE(completed);
  EXPECT_EQ(k.value, 0.0f);
  k.Frames(1);
  EXPECT_TRUE(completed);
  EXPECT_EQ(k.value, 3.0f);
}

TEST(TweenBasics, EndlessZeroLengthTweenAdvancesOneLoopPerUpdate) {
  Kit k;
  int loops = 0;
  bool completed = false;
  // A loop of length zero takes up no time, so elapsed time cannot say how many have passed; one
  // is counted per update instead.
  Tween t = k.FloatTo(1.0f, 0.0f).WithLoops(kEndlessLoops).WhenLoopEnds([&] { ++loops; }).WhenCompleted([&] {
    completed = true;
  });
  k.Frames(5);
  EXPECT_EQ(loops, 5);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(t.IsAlive());
  // Endless loops have no last loop to jump to.
  t.Complete();  // no effect on endless loops
  EXPECT_TRUE(t.IsAlive());
  EXPECT_FALSE(completed);
}

TEST(TweenBasics, IntTweensRoundHalfToEven) {
  Kit k;
  int shown = 0;
  std::vector<int> seen;
  k.Tweens()
      .Int([&] { return shown; }, [&](int v) { shown = v, seen.push_back(v); }, 5, 1.0f)
      .WithEase(Ease::Linear);
  k.Frames(4, 0.1f);  // 0.5, 1.0, 1.5, 2.0
  // 0.5 rounds to 0 and 1.5 to 2, each to the even neighbour; rounding halves up would give 1
  // first. The repeated 2 shows that the setter runs even when the rounded value has not changed.
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 2}));
}

TEST(TweenBasics, DelayMustBeExceededAndTheExcessCounts) {
  Kit k;
  bool started = false;
  k.FloatTo(1.0f, 1.0f).WithEase(Ease::Linear).WithDelay(0.5f).WhenStarted([&] { started = true; });
  k.Frames(2, 0.25f);  // exactly 0.5: not past the delay yet
  EXPECT_FALSE(started);
  EXPECT_EQ(k.value, 0.0f);
  // The part of the step beyond the delay is not lost: 0.8 - 0.5 = 0.3 s of a 1 s tween from 0 to
  // 1.
  k.Frames(1, 0.3f);  // 0.8: 0.3 past it
  EXPECT_TRUE(started);
  EXPECT_NEAR(k.value, 0.3f, 1e-5f);
}

TEST(TweenBasics, LoopModes) {
  struct Case {
    LoopMode mode;
    std::vector<float> expected;  // after each 0.5 s of a 1 s linear tween 0 -> 2, 3 loops
  };
  // The modes differ from the second entry on, at 1.0 s. Restart already shows 0, the next loop's
  // start; Yoyo shows 2 and then turns back; Incremental adds 2 per loop and ends at 6. All finish
  // their third loop at its end value.
  const Case cases[] = {
      {LoopMode::Restart, {1, 0, 1, 0, 1, 2}},
      {LoopMode::Yoyo, {1, 2, 1, 0, 1, 2}},
      {LoopMode::Incremental, {1, 2, 3, 4, 5, 6}},
  };
  for (const Case& c : cases) {
    Kit k;
    int loopsEnded = 0;
    k.FloatTo(2.0f, 1.0f).WithEase(Ease::Linear).WithLoops(3, c.mode).WhenLoopEnds([&] { ++loopsEnded; });
    std::vector<float> seen;
    for (int i = 0; i < 6; ++i) {
      // Steps of 0.25 add up exactly in binary, which allows the exact comparison of floats below.
      k.Frames(2, 0.25f);
      seen.push_back(k.value);
    }
    // At an exact loop end the value shows the next loop's start (Restart).
    EXPECT_EQ(seen, c.expected) << static_cast<int>(c.mode);
    EXPECT_EQ(loopsEnded, 3);
    EXPECT_EQ(k.Tweens().Count(), 0u);
  }
}

TEST(TweenBasics, IncrementalEndlessKeepsGoingTheSameWay) {
  Kit k;
  k.FloatTo(90.0f, 1.0f).WithEase(Ease::Linear).WithLoops(kEndlessLoops, LoopMode::Incremental);
  // Two and a half loops of 90 make 225.
  k.Frames(10, 0.25f);
  EXPECT_NEAR(k.value, 225.0f, 1e-3f);
}

TEST(TweenBasics, TimeScalesAndUnscaledTime) {
  Kit k;
  float scaled = 0, unscaled = 0, fast = 0;
  auto make = [&](float& v) {
    return k.Tweens().Float([&v] { return v; }, [&v](float x) { v = x; }, 10.0f, 1.0f).WithEase(Ease::Linear);
  };
  make(scaled);
  make(unscaled).UnscaledTime();
  // A tween's own scale multiplies the global one: at global 0 it stands still, at global 1 it
  // covers 0.1 * 2 of its range, which is 2 of 10.
  make(fast).WithTimeScale(2.0f);
  Time::SetTimeScale(0.0f);
  k.Frames(1, 0.1f);
  EXPECT_EQ(scaled, 0.0f);  // a step below 1e-6 skips the tween entirely
  EXPECT_EQ(fast, 0.0f);
  EXPECT_NEAR(unscaled, 1.0f, 1e-5f);
  // The scaled tweens pick up from 0, with nothing to catch up for the frozen frame, while the
  // unscaled one has had two steps.
  Time::SetTimeScale(1.0f);
  k.Frames(1, 0.1f);
  EXPECT_NEAR(scaled, 1.0f, 1e-5f);
  EXPECT_NEAR(fast, 2.0f, 1e-5f);
  EXPECT_NEAR(unscaled, 2.0f, 1e-5f);
}

// A component that records the tweened value in each hook.
struct ProbeComponent : Component {
  // Must be set before the first frame, as both hooks read through it unchecked.
  Kit* kit = nullptr;
  std::vector<std::string> seen;
  // Limits the tween to the first frame; the hook itself runs in each one.
  bool created = false;
  void OnFrame() override {
    if (!created) {
      created = true;
      kit->FloatTo(1.0f, 0.0f);  // created in a per-frame hook: advances this frame
    }
    // Still records 0 in the creating frame, because the tween waits for the pass that follows
    // this hook.
    seen.push_back("frame " + std::to_string(kit->value));
  }
  void OnLateFrame() override { seen.push_back("late " + std::to_string(kit->value)); }
};

TEST(TweenPasses, NormalTweensRunAfterPerFrameHooksAndLateOnesAfterLateHooks) {
  Kit k;
  auto* probe = GameObject::Create("probe")->AddComponent<ProbeComponent>();
  probe->kit = &k;
  float late = 0;
  std::vector<std::string> order;
  k.Tweens().Float([&] { return late; }, [&](float v) { late = v, order.push_back("late tween"); }, 1.0f, 0.0f)
      .InPass(TweenPass::Late);
  k.Frames(1);
  // Stops the test here if a hook did not run, before the entries are indexed.
  ASSERT_EQ(probe->seen.size(), 2u);
  EXPECT_EQ(probe->seen[0], "frame 0.000000");
  EXPECT_EQ(probe->seen[1], "late 1.000000");  // the normal pass ran between the hooks
  EXPECT_EQ(late, 1.0f);
}

TEST(TweenPasses, FixedTweensAdvanceByTheFixedStepInEachPhysicsStep) {
  Kit k;
  std::vector<float> steps;
  float v = 0;
  // A range of 100 over 100 s moves one unit per second, so the value equals the physics time that
  // has passed.
  k.Tweens()
      .Float([&] { return v; }, [&](float x) { v = x; }, 100.0f, 100.0f)
      .WithEase(Ease::Linear)
      .InPass(TweenPass::Fixed)
      .WhenUpdated([&] { steps.push_back(Time::DeltaTime()); });
  // The remaining 0.01 s is too short for a third step, so the value stands at 0.04, not 0.05.
  k.Frames(1, 0.05f);  // two physics steps of 0.02 s
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_FLOAT_EQ(steps[0], 0.02f);
  // Inside the fixed pass DeltaTime gives the physics step, not the 0.05 frame.
  EXPECT_NEAR(v, 0.04f, 1e-5f);
}

TEST(TweenPasses, APassVisitsOnlyTheTweensThatExistedWhenItBegan) {
  Kit k;
  float other = 0;
  // The new tween has zero length, so one visit would finish it. That makes the value show plainly
  // whether the running pass reached it.
  k.FloatTo(1.0f, 0.0f).WhenCompleted([&] {
    k.Tweens().Float([&] { return other; }, [&](float v) { other = v; }, 1.0f, 0.0f);
  });
  k.Frames(1);
  EXPECT_EQ(other, 0.0f);  // created during the pass: waits for the next one
  k.Frames(1);
  EXPECT_EQ(other, 1.0f);
}
