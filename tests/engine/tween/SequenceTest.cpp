// Sequences: placement, timers, nested tweens, per-loop callbacks, kill and complete.
#include <gtest/gtest.h>

#include "TweenTestKit.h"

using namespace Engine;
using TweenTest::Kit;
using TweenTest::kFrame;
using Trace = std::vector<std::string>;

// Checks how sequences place their steps on one timeline and what happens as time crosses them. A
// test builds a sequence through the kit's tween manager, advances simulated frames of a chosen
// length, then compares values, logged callbacks or record counts. A sequence passes time on to
// its nested tweens, so the tests also pin down who owns them: the sequence starts, rewinds and
// kills them. Loop ends, big steps and early completion get their own cases because several events
// then fall into one call.
TEST(SequenceTimer, IntervalThenCallbackFiresOnTheFirstUpdateAtOrPastItsTime) {
  struct Case {
    float dt, interval;
    TweenPass pass;
    uint64_t expectedFrame;
  };
  const Case cases[] = {
      {kFrame, 0.5f, TweenPass::Normal, 30},  // 30 frames are 0.5 s
      {0.1f, 0.25f, TweenPass::Normal, 3},    // 0.3 is the first update past 0.25
      {0.02f, 1.0f, TweenPass::Fixed, 50},    // 50 physics steps of 0.02 s
      {0.1f, 0.0f, TweenPass::Normal, 1},     // zero interval: the first update
  };
  for (const Case& c : cases) {
    Kit k;
    uint64_t firedAt = 0;
    int fired = 0;
    // The callback sits at the end of the wait, so it fires on the update whose total time reaches
    // that point. With steps of 0.1 and a wait of 0.25 the totals are 0.1, 0.2, 0.3, which gives
    // frame 3.
    k.Tweens().NewSequence().Wait(c.interval).ThenCall([&] {
      firedAt = k.runtime.FrameCount();
      ++fired;
    }).InPass(c.pass);
    // Runs far past every interval, so a second firing or a sequence that outlives its end would
    // show in the checks below.
    k.Frames(200, c.dt);
    EXPECT_EQ(firedAt, c.expectedFrame) << c.dt << " " << c.interval;
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(k.Tweens().Count(), 0u);
  }
}

TEST(SequenceTimer, LoopedCallbackThenIntervalPulsesAtOnceThenEveryInterval) {
  Kit k;
  std::vector<uint64_t> pulses;
  // The callback comes before the wait, at time 0 of each loop. Frame 1 fires it first; frame 5
  // reaches 0.05, ends the loop and enters the next, firing it again in the same update.
  Sequence s = k.Tweens()
                   .NewSequence()
                   .ThenCall([&] { pulses.push_back(k.runtime.FrameCount()); })
                   .Wait(0.05f)
                   .WithLoops(kEndlessLoops);
  k.Frames(13, 0.01f);
  EXPECT_EQ(pulses, (std::vector<uint64_t>{1, 5, 10}));
  s.Kill();
  // Left alive, the sequence would pulse again at frames 15 and 20, both inside these ten frames.
  k.Frames(10, 0.01f);
  EXPECT_EQ(pulses.size(), 3u);
}

TEST(Sequence, CallbacksAtStartMiddleAndEndOnEveryLoopBeforeCompletion) {
  Kit k;
  Sequence s = k.Tweens().NewSequence();
  // CallAt does not move the end of the sequence, so the ThenCall after it still lands at 0.3, not
  // at 0.1.
  s.ThenCall([&] { k.log.push_back("at 0"); })
      .Wait(0.3f)
      .CallAt(0.1f, [&] { k.log.push_back("at 0.1"); })
      .ThenCall([&] { k.log.push_back("at end"); })
      .WithLoops(2)
      .WhenLoopEnds([&] { k.log.push_back("loop"); })
      .WhenCompleted([&] { k.log.push_back("complete"); });
  k.Frames(3, 0.1f);
  // Landing on the loop end enters the next loop in the same update.
  EXPECT_EQ(k.log, (Trace{"at 0", "at 0.1", "at end", "loop", "at 0"}));
  // The last loop has no successor, so "at 0" does not follow its "loop" entry; "complete" does.
  k.Frames(3, 0.1f);
  EXPECT_EQ(k.log, (Trace{"at 0", "at 0.1", "at end", "loop", "at 0", "at 0.1", "at end", "loop", "complete"}));
}

TEST(Sequence, ALaterTweenOnTheSameTargetStartsWhereTheEarlierOneStopped) {
  Kit k;
  k.value = 1.0f;
  Sequence s = k.Tweens().NewSequence();
  // Both tweens are created while the value is 1. Had the second read its start then, it would
  // show 4 halfway through instead of 5.
  s.Then(k.FloatTo(3.0f, 0.2f).WithEase(Ease::Linear)).Then(k.FloatTo(7.0f, 0.2f).WithEase(Ease::Linear));
  k.Frames(1, 0.1f);
  EXPECT_NEAR(k.value, 2.0f, 1e-5f);
  k.Frames(2, 0.1f);  // the second tween captured 3 when the sequence reached it
  EXPECT_NEAR(k.value, 5.0f, 1e-5f);
  k.Frames(2, 0.1f);
  EXPECT_NEAR(k.value, 7.0f, 1e-5f);
  EXPECT_FALSE(s.IsAlive());
}

TEST(Sequence, OneBigStepForcesEarlierTweensToTheirEndFirst) {
  Kit k;
  Sequence s = k.Tweens().NewSequence();
  // At 0.3 the first tween is already over and the second is halfway. The first must still write
  // its 3 so that the second runs from 3 to 7 and reads 5; starting from 0 it would read 3.5.
  s.Then(k.FloatTo(3.0f, 0.2f)).Then(k.FloatTo(7.0f, 0.2f).WithEase(Ease::Linear));
  k.Frames(1, 0.3f);
  EXPECT_NEAR(k.value, 5.0f, 1e-5f);
}

TEST(Sequence, PlacementJoinInsertPrependAndDelayOffsets) {
  Kit k;
  float a = 0, b = 0, c = 0, d = 0;
  auto tw = [&](float& v, float dur) {
    return k.Tweens().Float([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, dur).WithEase(Ease::Linear);
  };
  Sequence s = k.Tweens().NewSequence();
  s.Then(tw(a, 1.0f))                      // 0..1
      .WithPrevious(tw(b, 0.5f))           // 0..0.5
      .At(2.0f, tw(c, 1.0f).WithDelay(0.5f))  // 2.5..3.5
      .InFront(tw(d, 1.0f));               // everything shifts by 1
  EXPECT_FLOAT_EQ(s.Duration(), 4.5f) << "known while it is built, as a plain tween's is";
  // A callback placed past the last step extends the sequence, here from 0.3 to 0.5.
  EXPECT_FLOAT_EQ(k.Tweens().NewSequence().Wait(0.3f).CallAt(0.5f, [] {}).Duration(), 0.5f);
  k.Frames(2, 0.25f);
  EXPECT_NEAR(d, 0.5f, 1e-5f);
  EXPECT_EQ(a, 0.0f);
  k.Frames(4, 0.25f);  // t = 1.5
  EXPECT_NEAR(a, 0.5f, 1e-5f);
  EXPECT_NEAR(b, 1.0f, 1e-5f);
  EXPECT_EQ(c, 0.0f);
  EXPECT_FLOAT_EQ(s.Duration(), 4.5f);
  k.Frames(10, 0.25f);  // t = 4.0
  EXPECT_NEAR(c, 0.5f, 1e-5f);
  k.Frames(4, 0.25f);
  EXPECT_EQ(c, 1.0f);
  EXPECT_FALSE(s.IsAlive());
}

TEST(Sequence, NestedTweenCallbacksAndTheSequenceDefaultEaseIsLinear) {
  Kit k;
  Tween t = k.FloatTo(2.0f, 0.5f).WithEase(Ease::Linear);
  k.Trace(t, "t");
  Sequence s = k.Tweens().NewSequence().Then(t);
  k.Trace(s, "s");
  k.Frames(1, 0.25f);
  // Halfway gives 1.0 only if the sequence adds no curve of its own; an OutQuad ease on it would
  // give 1.5.
  EXPECT_NEAR(k.value, 1.0f, 1e-5f);
  k.Frames(1, 0.25f);
  // Nested callbacks run inside the sequence's update, ahead of "s:update". The finished tween is
  // not killed on its own completion but after its sequence.
  EXPECT_EQ(k.log, (Trace{"s:start", "s:play", "t:start", "t:play", "t:update", "s:update", "t:update", "t:loop",
                          "t:complete", "s:update", "s:loop", "s:complete", "s:kill", "t:kill"}));
}

// Both calls jump to the end values and fire the completion callback, but the callback placed at
// 1.0 is passed over.
TEST(Sequence, CompleteAndKillTrueSkipPlacedCallbacks) {
  for (bool viaKill : {false, true}) {
    Kit k;
    bool called = false, completed = false;
    Sequence s = k.Tweens().NewSequence();
    s.Then(k.FloatTo(4.0f, 1.0f)).ThenCall([&] { called = true; }).WhenCompleted([&] { completed = true; });
    k.Frames(1, 0.1f);
    if (viaKill) s.Kill(true);
    else s.Complete();
    EXPECT_FLOAT_EQ(k.value, 4.0f);
    EXPECT_FALSE(called);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(s.IsAlive());
  }
}

TEST(Sequence, KillingTheSequenceKillsItsTweensWhereTheyStand) {
  Kit k;
  Tween t = k.FloatTo(10.0f, 1.0f).WithEase(Ease::Linear);
  Sequence s = k.Tweens().NewSequence().Then(t);
  k.Frames(3, 0.1f);
  s.Kill();
  EXPECT_FALSE(t.IsAlive());
  EXPECT_NEAR(k.value, 3.0f, 1e-4f);
  // Outside a pass the records of the sequence and its nested tween are gone as soon as Kill
  // returns.
  EXPECT_EQ(k.Tweens().RecordCount(), 0u);
}

TEST(Sequence, RestartedLoopsRewindNestedTweens) {
  Kit k;
  k.value = 1.0f;
  Sequence s = k.Tweens().NewSequence().Then(k.FloatTo(2.0f, 0.4f).WithEase(Ease::Linear)).WithLoops(2);
  k.Frames(3, 0.2f);  // 0.2 into the second loop
  EXPECT_NEAR(k.value, 1.5f, 1e-5f);
  s.Restart();
  // Restart writes the start value at once, without waiting for an update.
  EXPECT_FLOAT_EQ(k.value, 1.0f);
  k.Frames(1, 0.2f);
  EXPECT_NEAR(k.value, 1.5f, 1e-5f);
}

TEST(Sequence, ANestedTweenIsDrivenOnlyByItsSequence) {
  Kit k;
  Tween t = k.FloatTo(1.0f, 1.0f).WithEase(Ease::Linear);
  k.Tweens().NewSequence().Wait(0.5f).Then(t);
  // Neither call has an effect once the tween belongs to a sequence.
  t.Complete();
  t.Kill();
  EXPECT_TRUE(t.IsAlive());
  EXPECT_EQ(k.Tweens().Count(), 1u);  // only the sequence is top-level
  // The returned count covers the sequence alone, though the nested tween dies with it.
  EXPECT_EQ(k.Tweens().KillAll(), 1);
  EXPECT_FALSE(t.IsAlive());
}
