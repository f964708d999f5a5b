// Callback order, controls from inside callbacks, and what complete and kill fire.
#include <gtest/gtest.h>

#include "TweenTestKit.h"

using namespace Engine;
using TweenTest::Kit;
using Trace = std::vector<std::string>;

// Pins down which callbacks a tween fires, in which order, and what happens when a callback
// controls the tween it belongs to or another one. The kit's trace appends a named entry per event
// to a log, which is compared as a whole, so extra or missing events fail as well. Calls made from
// inside a callback take effect at once on the tween's state, while its record stays until the
// pass ends. The later tests compare jumping to the end with stopping in place.
TEST(TweenCallbacks, OrderWithinOneUpdate) {
  Kit k;
  Tween t = k.FloatTo(1.0f, 0.1f);
  k.Trace(t, "t");
  k.Frames(1, 0.1f);  // first advance and last loop in one update
  EXPECT_EQ(k.log, (Trace{"t:start", "t:play", "t:update", "t:loop", "t:complete", "t:kill"}));
}

TEST(TweenCallbacks, PlayFiresOnFirstAdvanceAndEachResumeOnly) {
  Kit k;
  Tween t = k.FloatTo(1.0f, 1.0f);
  k.Trace(t, "t");
  k.Frames(2, 0.1f);
  t.Pause();
  k.Frames(2, 0.1f);
  t.Play();
  k.Frames(1, 0.1f);
  // The two paused frames add nothing, and resuming fires "play" again but not "start".
  EXPECT_EQ(k.log, (Trace{"t:start", "t:play", "t:update", "t:update", "t:play", "t:update"}));
}

TEST(TweenCallbacks, KillFromOwnUpdateStopsAtOnceAndRemovesAtPassEnd) {
  Kit k;
  Tween t = k.FloatTo(1.0f, 0.1f);
  k.Trace(t, "t");
  bool aliveAfterKill = true;
  size_t recordsDuringPass = 0;
  // This takes the place of the traced update callback, so it writes the log entry itself.
  t.WhenUpdated([&] {
    k.log.push_back("t:update");
    t.Kill();
    aliveAfterKill = t.IsAlive();
    recordsDuringPass = k.Tweens().RecordCount();
  });
  // One step covers the whole duration, so loop end and completion were due in this same update;
  // the kill cancels both.
  k.Frames(1, 0.1f);
  EXPECT_FALSE(aliveAfterKill);  // dead at once
  EXPECT_EQ(recordsDuringPass, 1u);  // removed only at the end of the pass
  EXPECT_EQ(k.Tweens().RecordCount(), 0u);
  EXPECT_EQ(k.log, (Trace{"t:start", "t:play", "t:update", "t:kill"}));  // no loop end, no completion
}

TEST(TweenCallbacks, RestartFromOwnCompletionKeepsItRunning) {
  Kit k;
  int completions = 0;
  Tween t = k.FloatTo(1.0f, 0.2f).WithEase(Ease::Linear);
  t.WhenCompleted([&] {
    // Restarts after the first two completions only. Each run takes two frames, so six frames hold
    // three runs, and the third ends in the normal auto-kill.
    if (++completions < 3) t.Restart();
  });
  k.Frames(2, 0.1f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(k.value, 0.0f);  // restart wrote the start value
  EXPECT_TRUE(t.IsAlive());  // restarted before the auto-kill
  k.Frames(4, 0.1f);
  EXPECT_EQ(completions, 3);
  EXPECT_FALSE(t.IsAlive());
}

TEST(TweenCallbacks, CompleteFromOwnUpdateCompletesOnceAndKills) {
  Kit k;
  Tween t = k.FloatTo(5.0f, 1.0f);
  k.Trace(t, "t");
  t.WhenUpdated([&] {
    k.log.push_back("t:update");
    // Complete writes the end value and fires the update callback again, which explains the second
    // entry. The nested Complete made from there adds nothing, so completion is logged once.
    t.Complete();
  });
  k.Frames(1, 0.1f);
  EXPECT_FLOAT_EQ(k.value, 5.0f);
  EXPECT_EQ(k.log, (Trace{"t:start", "t:play", "t:update", "t:update", "t:complete", "t:kill"}));
}

TEST(TweenCallbacks, KillOfALaterTweenFromACallbackSkipsIt) {
  Kit k;
  float b = 0;
  // Declared before the first tween because that tween's callback captures it by reference; it is
  // assigned before any frame runs.
  Tween second;
  k.FloatTo(1.0f, 1.0f).WhenUpdated([&] { second.Kill(); });
  second = k.Tweens().Float([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f);
  k.Frames(1, 0.1f);
  EXPECT_EQ(b, 0.0f);
  EXPECT_FALSE(second.IsAlive());
}

TEST(TweenCallbacks, ChaseByRetargetAndRestartInOwnUpdateNeverCompletes) {
  Kit k;
  bool completed = false;
  float goal = 10.0f;
  Tween t = k.FloatTo(goal, 1.0f).WithEase(Ease::Linear).BySpeed().AutoKill(false);
  t.WhenUpdated([&] {
    // The order matters: Retarget with true makes the current value the new start, and Restart
    // then writes that start. Restarting first would throw the value back to the old one.
    t.Retarget(goal, true);
    t.Restart();
  }).WhenCompleted([&] { completed = true; });
  k.Frames(5, 0.1f);  // one step of 1 unit/s per update toward the goal
  // Each update gains 0.1 before the elapsed time is rewound, so five give 0.5.
  EXPECT_NEAR(k.value, 0.5f, 1e-4f);
  EXPECT_FALSE(completed);
}

// What Complete, Kill(true) and Kill(false) fire, on a running tween and on
// one still in its delay.
TEST(TweenCallbacks, CompleteVersusKillTrueVersusKillFalse) {
  struct Case {
    const char* name;
    bool inDelay;
    int action;  // 0 Complete, 1 Kill(true), 2 Kill(false)
    Trace expected;
    // A negative number means that the value must stay where the update left it.
    float value;
  };
  // A tween still in its delay has not begun, so finishing it fires neither "start" nor "play". No
  // jump to the end fires "loop", unlike reaching the end by time.
  const Case cases[] = {
      {"complete", false, 0, {"t:start", "t:play", "t:update", "t:update", "t:complete", "t:kill"}, 4.0f},
      {"kill(true)", false, 1, {"t:start", "t:play", "t:update", "t:update", "t:complete", "t:kill"}, 4.0f},
      {"kill(false)", false, 2, {"t:start", "t:play", "t:update", "t:kill"}, -1.0f},
      {"complete in delay", true, 0, {"t:update", "t:complete", "t:kill"}, 4.0f},
      {"kill(true) in delay", true, 1, {"t:update", "t:complete", "t:kill"}, 4.0f},
      {"kill(false) in delay", true, 2, {"t:kill"}, 1.0f},
  };
  for (const Case& c : cases) {
    Kit k;
    k.value = 1.0f;
    Tween t = k.FloatTo(4.0f, 1.0f).WithDelay(c.inDelay ? 5.0f : 0.0f);
    k.Trace(t, "t");
    k.Frames(1, 0.1f);
    // Read before the action, since Complete and Kill(true) change the value.
    const float reached = k.value;
    if (c.action == 0) t.Complete();
    else t.Kill(c.action == 1);
    EXPECT_EQ(k.log, c.expected) << c.name;
    EXPECT_FLOAT_EQ(k.value, c.value < 0 ? reached : c.value) << c.name;
    EXPECT_FALSE(t.IsAlive()) << c.name;
    k.Frames(3, 0.5f);
    EXPECT_EQ(k.log, c.expected) << c.name << ": nothing more after the kill";
  }
}

TEST(TweenCallbacks, CompleteKeepsAReusableTweenAlive) {
  Kit k;
  Tween t = k.FloatTo(2.0f, 1.0f).AutoKill(false);
  int completions = 0;
  t.WhenCompleted([&] { ++completions; });
  // No frame has run yet, so completing does not depend on a first update.
  t.Complete();
  EXPECT_EQ(k.value, 2.0f);
  EXPECT_TRUE(t.IsAlive());
  EXPECT_TRUE(t.IsComplete());
  t.Complete();  // already complete: no second passage
  EXPECT_EQ(completions, 1);
}
