// Change of end value, restart, handles, bulk kills and lifetime binding.
#include <gtest/gtest.h>

#include "TweenTestKit.h"
#include "engine/core/Log.h"

using namespace Engine;
using TweenTest::Kit;

// Runs twice, because a snapping Retarget has to work on a tween cut short and on one that has
// finished. Linear from 0 to 10 over 1 s, five frames stop at 5 and ten complete at 10. That value
// becomes the new start, so half a second after Restart the value is 12.5 in the first pass and 15
// in the second.
TEST(TweenControls, SnapRetargetThenRestartOnAReusableTween) {
  for (bool completedFirst : {false, true}) {
    Kit k;
    // AutoKill(false) keeps the handle alive past completion; a tween that died there would ignore
    // the Retarget and Restart below.
    Tween t = k.FloatTo(10.0f, 1.0f).WithEase(Ease::Linear).AutoKill(false);
    int updates = 0;
    t.WhenUpdated([&] { ++updates; });
    k.Frames(completedFirst ? 10 : 5, 0.1f);
    EXPECT_EQ(t.IsComplete(), completedFirst);
    const float reached = k.value;
    // Taken after the frames have run, so the comparison below isolates what Retarget itself
    // fires.
    const int updatesBefore = updates;
    t.Retarget(20.0f, true);
    EXPECT_FLOAT_EQ(k.value, reached);  // rewound to the snapped start, no on-update
    EXPECT_EQ(updates, updatesBefore);
    EXPECT_FALSE(t.IsComplete());
    if (completedFirst) {
      k.Frames(1, 0.1f);
      EXPECT_FLOAT_EQ(k.value, reached) << "a completed tween stays until restarted";
    }
    t.Restart();
    k.Frames(5, 0.1f);
    EXPECT_NEAR(k.value, reached + (20.0f - reached) * 0.5f, 1e-4f);
    k.Frames(5, 0.1f);
    EXPECT_FLOAT_EQ(k.value, 20.0f);
    // The second completion does not kill it either.
    EXPECT_TRUE(t.IsAlive());
  }
}

// A reusable tween created paused and aimed before it ever ran (a sideways
// ease waiting for its first drag) must move once restarted.
TEST(TweenControls, SnapRetargetBeforeTheFirstUpdateThenRestartMoves) {
  // Start and old end are both 1, so movement can come only from the new end. No frame runs before
  // Retarget, which must therefore find the start by itself: halfway from 1 to 3 is 2.
  Kit k;
  k.value = 1.0f;
  Tween t = k.FloatTo(1.0f, 1.0f).WithEase(Ease::Linear).AutoKill(false);
  // Nothing below resumes the tween explicitly, so Restart has to lift this pause as well.
  t.Pause();
  t.Retarget(3.0f, true);
  t.Restart();
  k.Frames(5, 0.1f);
  EXPECT_NEAR(k.value, 2.0f, 1e-4f);
  k.Frames(5, 0.1f);
  EXPECT_FLOAT_EQ(k.value, 3.0f);
}

// The new end applies from the original start, not from the value reached: 2 + (12 - 2) * 0.5 = 7.
// Had the start snapped to 3, the same half second would give 7.5. The tween keeps playing without
// a Restart.
TEST(TweenControls, RetargetWithoutSnapKeepsTheStart) {
  Kit k;
  k.value = 2.0f;
  Tween t = k.FloatTo(4.0f, 1.0f).WithEase(Ease::Linear);
  k.Frames(5, 0.1f);  // at 3
  t.Retarget(12.0f);
  EXPECT_FLOAT_EQ(k.value, 2.0f);  // rewound to the old start
  k.Frames(5, 0.1f);
  EXPECT_NEAR(k.value, 7.0f, 1e-4f);
}

TEST(TweenControls, RestartWritesTheStartAndReArmsTheDelay) {
  Kit k;
  k.value = 1.0f;
  int starts = 0;
  Tween t = k.FloatTo(3.0f, 1.0f).WithEase(Ease::Linear).WithDelay(0.2f).WhenStarted([&] { ++starts; });
  // 0.5 s less the 0.2 s delay leaves 0.3 s of movement: 1 + 2 * 0.3 = 1.6.
  k.Frames(5, 0.1f);
  EXPECT_NEAR(k.value, 1.6f, 1e-4f);
  t.Restart();
  EXPECT_FLOAT_EQ(k.value, 1.0f);
  // These two frames use up exactly the delay; the third is the first to move the value, by 2 *
  // 0.1.
  k.Frames(2, 0.1f);
  EXPECT_FLOAT_EQ(k.value, 1.0f);  // in the delay again
  k.Frames(1, 0.1f);
  EXPECT_NEAR(k.value, 1.2f, 1e-4f);
  t.Restart(false);
  k.Frames(1, 0.1f);
  EXPECT_NEAR(k.value, 1.2f, 1e-4f);  // no delay this time
  // Two restarts later the on-start callback has still run only once.
  EXPECT_EQ(starts, 1);
}

TEST(TweenControls, DeadHandlesDoNothing) {
  Kit k;
  // With no duration it completes in the first frame and, not being reusable, dies there.
  Tween t = k.FloatTo(1.0f, 0.0f);
  k.Frames(1);
  ASSERT_FALSE(t.IsAlive());
  Tween fresh = k.FloatTo(5.0f, 1.0f);  // may reuse the slot: the generation differs
  t.Kill();
  t.Complete();
  t.Restart();
  t.Pause();
  t.Retarget(9.0f, true);
  EXPECT_TRUE(fresh.IsAlive());
  EXPECT_TRUE(fresh.IsPlaying());
  KillIfAlive(t);
  // A handle that never referred to a tween is as harmless to KillIfAlive as a dead one.
  Tween empty;
  KillIfAlive(empty, true);
  EXPECT_FALSE(empty.IsAlive());
  KillIfAlive(fresh);
  EXPECT_FALSE(fresh.IsAlive());
  EXPECT_TRUE(fresh.Id().IsNull());
}

TEST(TweenControls, HandlesOfAnEndedRuntimeDoNothingInTheNext) {
  // Declared outside the block so that it outlives the runtime its tween belonged to. Both tweens
  // are the first of their runtime, where mistaking one for the other would be easiest.
  Tween old;
  {
    Kit k;
    old = k.FloatTo(1.0f, 5.0f);
  }
  Kit k;
  Tween t = k.FloatTo(1.0f, 5.0f);
  old.Kill();
  EXPECT_TRUE(t.IsAlive());
}

TEST(TweenControls, KillAllExceptLeavesExactlyTheTaggedTweens) {
  Kit k;
  std::vector<Tween> kept, killed;
  std::vector<std::string> killLog;
  for (int i = 0; i < 3; ++i) {
    kept.push_back(k.FloatTo(1.0f, 5.0f).Tagged("DontKill"));
    killed.push_back(k.FloatTo(1.0f, 5.0f).Tagged(i == 0 ? "ChangeSoundGroup" : ""));
  }
  Sequence timer = k.Tweens().NewSequence().Wait(6.0f).ThenCall([] {}).Tagged("DontKill");
  Sequence other = k.Tweens().NewSequence().Wait(1.0f).WhenKilled([&] { killLog.push_back("seq"); });
  k.Frames(1);
  // Four die: the three in `killed` and the sequence `other`. Four stay: the three in `kept` and
  // `timer`. The on-kill callback has run by the time the call returns, since no frame passes
  // before the log is read.
  EXPECT_EQ(k.Tweens().KillAllExcept({"DontKill"}), 4);
  for (const Tween& t : kept) EXPECT_TRUE(t.IsAlive());
  for (const Tween& t : killed) EXPECT_FALSE(t.IsAlive());
  EXPECT_TRUE(timer.IsAlive());
  EXPECT_FALSE(other.IsAlive());
  EXPECT_EQ(killLog, std::vector<std::string>{"seq"});
  EXPECT_EQ(k.Tweens().Count(), 4u);
  k.Frames(2);
  for (const Tween& t : kept) EXPECT_TRUE(t.IsPlaying());
}

TEST(TweenControls, KillAndCompleteByTargetAndByTag) {
  Kit k;
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  Tween onA = MoveTo(a->GetTransform(), {1, 0, 0}, 1.0f);
  Tween onB = MoveTo(b->GetTransform(), {0, 2, 0}, 1.0f);
  Tween tagged = k.FloatTo(3.0f, 1.0f).Tagged("fade");
  k.Frames(1);
  EXPECT_EQ(k.Tweens().KillTarget(a->GetTransform()), 1);
  EXPECT_FALSE(onA.IsAlive());
  EXPECT_TRUE(onB.IsAlive());
  // Completing writes the end position at once, without waiting for a frame.
  EXPECT_EQ(k.Tweens().CompleteTarget(b->GetTransform()), 1);
  EXPECT_EQ(b->GetTransform().Position(), (Vector3{0, 2, 0}));
  // With true the tween jumps to its end before it dies, hence 3 after a single short frame.
  EXPECT_EQ(k.Tweens().KillTagged("fade", true), 1);
  EXPECT_FLOAT_EQ(k.value, 3.0f);
  EXPECT_FALSE(tagged.IsAlive());
}

TEST(TweenLifetime, ATweenOnADestroyedTargetNeverWritesNorCompletes) {
  Kit k;
  GameObject* go = GameObject::Create("coin");
  Transform& tr = go->GetTransform();
  std::vector<std::string> calls;
  int writesAfterDestroy = 0;
  bool destroyed = false;
  // The getter and setter name no object, so only BoundTo ties this tween to the coin's lifetime.
  Tween t = k.Tweens()
                .Float([] { return 0.0f; },
                       [&](float) {
                         if (destroyed) ++writesAfterDestroy;
                       },
                       1.0f, 0.5f)
                .BoundTo(tr)
                .WhenCompleted([&] { calls.push_back("complete"); })
                .WhenKilled([&] { calls.push_back("kill"); });
  Tween move = MoveTo(tr, {5, 0, 0}, 0.5f).WhenCompleted([&] { calls.push_back("move complete"); });
  k.Frames(3);
  Destroy(go);
  k.Frames(1);  // destroyed at the end of this frame: still written this frame
  // Raised only now, because a write during the frame that destroys the object is allowed.
  destroyed = true;
  // One second, well past the 0.5 s both tweens would have needed to complete.
  k.Frames(60);
  EXPECT_EQ(writesAfterDestroy, 0);
  EXPECT_EQ(calls, std::vector<std::string>{"kill"});
  EXPECT_FALSE(t.IsAlive());
  EXPECT_FALSE(move.IsAlive());
}

TEST(TweenLifetime, ATweenDiesWithItsOwner) {
  Kit k;
  GameObject* owner = GameObject::Create("owner");
  bool called = false;
  Sequence s = k.Tweens().NewSequence().Wait(0.2f).ThenCall([&] { called = true; }).OwnedBy(*owner);
  // Destroyed before the first frame; the 30 frames then pass the 0.2 s at which the call was due.
  Destroy(owner);
  k.Frames(30);
  EXPECT_FALSE(called);
  EXPECT_FALSE(s.IsAlive());
}

TEST(TweenControls, SettingsAreFixedOnceStarted) {
  Kit k;
  LogCapture logs;
  Tween t = k.FloatTo(1.0f, 1.0f).WithEase(Ease::Linear);
  // This frame starts the tween, which is what closes its settings.
  k.Frames(1, 0.1f);
  t.WithDelay(5.0f).WithLoops(3);
  EXPECT_TRUE(logs.Contains("ignored"));
  k.Frames(9, 0.1f);
  EXPECT_FALSE(t.IsAlive());  // one loop, no delay: done at 1 s
}
