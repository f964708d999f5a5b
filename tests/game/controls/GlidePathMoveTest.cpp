// The path glide: the parent runs the path once allowed, drags shift the
// character sideways inside the allowed range, and the range can be blocked,
// narrowed (with a forced return) or reset.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "game/controls/ControlHandler.h"
#include "game/controls/GlidePathMoveModule.h"
#include "tests/game/controls/ControlsFixture.h"

using Engine::Vector3;
using Game::Player::Module::ControlHandler;
using Game::Player::Module::GlidePathMoveModule;
using Game::Player::Module::Side;

namespace {

// Runs a GlidePathMoveModule on a small hierarchy: the runner is the parent that travels the path,
// and the body is the child whose local x takes the drags. A test calls Init, then AllowMove,
// sends drags through the handler and steps time to read the settled position. Both movements take
// time, so the tests wait out an ease before reading its end value, or stop half-way to check its
// shape. Tests that loop over cases build a new module, body and handler for each.
class GlidePath : public ::testing::Test {
 protected:
  ControlsTest::Steps s;
  Engine::Transform& runner = Engine::GameObject::Create("Runner")->GetTransform();
  Engine::Transform& body = Engine::GameObject::Create("Body", &runner)->GetTransform();
  ControlHandler handler;
  GlidePathMoveModule glide;

  // A straight path 20 units along +z, open, once.
  void InitStraight(int loops = 1) { glide.Init({{0, 0, 10}, {0, 0, 20}}, handler, body, false, loops); }
  float X() const { return body.LocalPosition().x; }
  // A drag step, then time for the sideways ease (0.2 s) to finish.
  void DragAndSettle(float delta) {
    // Sets a target, not a position; the wait is longer than the ease so that the value read
    // afterwards is final.
    handler.Control(delta);
    s.Seconds(0.3f);
  }
};

}  // namespace

TEST_F(GlidePath, NothingMovesUntilAllowedThenTheParentRunsThePathAtSpeedFacingAlongIt) {
  InitStraight();
  handler.Control(2);
  s.Seconds(0.5f);
  EXPECT_EQ(runner.Position(), Vector3::Zero());
  EXPECT_EQ(X(), 0.0f) << "drags wait for AllowMove too";
  EXPECT_EQ(glide.Speed(), 0.0f);

  glide.AllowMove();
  s.Seconds(1.0f);
  // At 5 units per second the runner has covered 5 of the 20 units after one second.
  EXPECT_NEAR(runner.Position().z, 5.0f, 0.05f);
  EXPECT_NEAR(runner.Forward().z, 1.0f, 1e-3f);
  EXPECT_FLOAT_EQ(glide.Speed(), 5.0f);

  glide.DenyMove();
  Vector3 stopped = runner.Position();
  s.Seconds(0.5f);
  EXPECT_EQ(runner.Position(), stopped);
  EXPECT_EQ(glide.Speed(), 0.0f);
}

TEST_F(GlidePath, EachCompletedLoopReportsHowManyLoopsAreDone) {
  glide.Init({{0, 0, 2}}, handler, body, false, 3);  // 2 units: 0.4 s a loop
  std::vector<int> loops;
  glide.OnStepComplete.Subscribe([&](int n) { loops.push_back(n); });
  glide.AllowMove();
  // The three loops take 3 * 0.4 = 1.2 s. The remaining time would reveal a fourth report or a
  // movement away from the end point.
  s.Seconds(2.0f);
  EXPECT_EQ(loops, (std::vector<int>{1, 2, 3}));
  EXPECT_NEAR(runner.Position().z, 2.0f, 1e-3f);
}

TEST_F(GlidePath, DragsEaseTheCharacterSidewaysClampedToMaxLocalOffset) {
  struct Case {
    const char* what;
    std::vector<float> drags;
    float expected;
  };
  // The clamp applies to the stored target at each drag, not to the sum. For {20, -1} the target
  // goes to 5 and then 4; clamping the sum of 19 would leave it at 5.
  const Case cases[] = {
      {"one step", {2}, 2},
      {"steps add up", {1, 1.5f}, 2.5f},
      {"clamped right", {3, 3}, 5},
      {"clamped left", {-20}, -5},
      {"back from the edge at once", {20, -1}, 4},
  };
  for (const Case& c : cases) {
    GlidePathMoveModule g;
    Engine::Transform& b = Engine::GameObject::Create("B", &runner)->GetTransform();
    ControlHandler h;
    g.Init({{0, 0, 10}}, h, b, false, 1);
    g.AllowMove();
    // No time passes between the drags, so they must add to the pending target. The position is
    // still 0 when the second one arrives, and adding to that would give 1.5 instead of 2.5.
    for (float d : c.drags) h.Control(d);
    s.Seconds(0.3f);
    EXPECT_FLOAT_EQ(b.LocalPosition().x, c.expected) << c.what;
  }
  // The ease is linear over easeMove.
  InitStraight();
  glide.AllowMove();
  handler.Control(2);
  // Half of the 0.2 s ease, so a linear one has covered half of the 2 units.
  s.Seconds(0.1f);
  EXPECT_NEAR(X(), 1.0f, 1e-4f);
}

TEST_F(GlidePath, BlockMoveFreezesOneSideBothOrNoneFromWhereTheCharacterIs) {
  struct Case {
    Side side;
    float afterLeftDrag, afterRightDrag;  // from x = 2: a drag of -3, then one of +6
  };
  // A block moves the limit on its side to the current x, here 2. Left: 2 - 3 is held at 2, then 2
  // + 6 is cut to the outer limit 5. Right: 2 - 3 = -1 is allowed, then -1 + 6 = 5 is held at 2,
  // so the character may still return to where the block was set.
  const Case cases[] = {
      {Side::Left, 2, 5},
      {Side::Right, -1, 2},
      {Side::Both, 2, 2},
      {Side::None, -1, 5},
  };
  for (const Case& c : cases) {
    GlidePathMoveModule g;
    Engine::Transform& b = Engine::GameObject::Create("B", &runner)->GetTransform();
    ControlHandler h;
    g.Init({{0, 0, 10}}, h, b, false, 1);
    g.AllowMove();
    h.Control(2);
    s.Seconds(0.3f);
    if (c.side == Side::None) g.BlockMove(Side::Both);  // None must undo an earlier block
    g.BlockMove(c.side);
    h.Control(-3);
    s.Seconds(0.3f);
    EXPECT_FLOAT_EQ(b.LocalPosition().x, c.afterLeftDrag) << static_cast<int>(c.side);
    h.Control(6);
    s.Seconds(0.3f);
    EXPECT_FLOAT_EQ(b.LocalPosition().x, c.afterRightDrag) << static_cast<int>(c.side);
  }
}

TEST_F(GlidePath, BlockMoveStopsTheDriftAndLaterDragsStartWhereItStopped) {
  InitStraight();
  glide.AllowMove();
  handler.Control(4);
  s.Seconds(0.1f);  // half-way: x = 2, heading for 4
  // Blocks the left side while the drift goes right, so the stop comes from the call itself and
  // not from the new limit.
  glide.BlockMove(Side::Left);
  s.Seconds(0.3f);
  EXPECT_NEAR(X(), 2.0f, 1e-4f);
  // The drag starts from 2 and ends at 3. Had the old target of 4 been kept, it would end at 5.
  DragAndSettle(1);
  EXPECT_NEAR(X(), 3.0f, 1e-4f);
}

TEST_F(GlidePath, ClampMoveReturnsACharacterOutsideTheNewRangeBeforeDragsApplyAgain) {
  InitStraight();
  glide.AllowMove();
  DragAndSettle(4);
  Engine::LogCapture log;
  // The arguments are fractions of the largest offset, 5, so the new range is -2.5 to 2.5 and the
  // character at 4 is outside it. Going back 1.5 units at 5 units per second takes 0.3 s, during
  // which control is off.
  glide.ClampMove(-0.5f, 0.5f);
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"<color=#FF00FF>Corret position to (2.5)!</color>"});
  EXPECT_FALSE(glide.IsCanControl());
  handler.Control(1);  // ignored while returning
  s.Seconds(0.1f);     // 5 units per second
  EXPECT_NEAR(X(), 3.5f, 1e-4f);
  // Together with the 0.1 s above this makes 0.32 s, just past the end of the return, when control
  // must be back.
  s.Seconds(0.22f);
  EXPECT_FLOAT_EQ(X(), 2.5f);
  EXPECT_TRUE(glide.IsCanControl());
  DragAndSettle(5);
  EXPECT_FLOAT_EQ(X(), 2.5f) << "the new range holds";
  DragAndSettle(-1);
  EXPECT_FLOAT_EQ(X(), 1.5f);

  // Inside the new range: nothing to correct.
  log.Clear();
  // The range is now -4 to 4 and the character stands at 1.5, so there is no message and no loss
  // of control.
  glide.ClampMove(-0.8f, 0.8f);
  EXPECT_TRUE(log.Texts().empty());
  EXPECT_TRUE(glide.IsCanControl());
}

TEST_F(GlidePath, ChangeSpeedEasesThePathTimeScaleWithinMinAndMaxSpeed) {
  InitStraight();
  glide.AllowMove();
  struct Case {
    float coef, speed;
  };
  // The coefficient multiplies the base speed of 5: 2 gives 10, 100 would give 500 but stops at
  // 35, and -1 would give -5 but stops at 0. The cases continue from one another, and neighbouring
  // speeds differ, so the half-way check always has a change to see.
  for (Case c : {Case{2, 10}, Case{100, 35}, Case{-1, 0}, Case{1, 5}}) {
    glide.ChangeSpeed(c.coef);
    s.Seconds(0.1f);
    EXPECT_GT(std::abs(glide.Speed() - c.speed), 0.1f) << "eases over 0.2 s, coef " << c.coef;
    s.Seconds(0.12f);
    EXPECT_NEAR(glide.Speed(), c.speed, 1e-3f) << "coef " << c.coef;
  }
  glide.ChangeSpeed(2);
  s.Seconds(0.2f);
  float z = runner.Position().z;
  s.Seconds(0.5f);
  // At 10 units per second, 0.5 s covers 5 units. This checks the actual travel, not just the
  // reported speed.
  EXPECT_NEAR(runner.Position().z - z, 5.0f, 0.05f) << "twice the speed";
}

TEST_F(GlidePath, CentralizateBringsTheCharacterToTheMiddle) {
  InitStraight();
  glide.AllowMove();
  DragAndSettle(4);
  glide.Centralizate(0.5f);
  // 0.2 of 0.5 s is 40 percent of the way, so 4 has shrunk to 4 * 0.6 = 2.4.
  s.Seconds(0.2f);
  EXPECT_NEAR(X(), 2.4f, 1e-4f) << "linear";
  s.Seconds(0.32f);
  EXPECT_FLOAT_EQ(X(), 0.0f);
  // Starting from 0 shows that the drag target was moved to the middle too; a target left at 4
  // would lead to 5.
  DragAndSettle(1);
  EXPECT_FLOAT_EQ(X(), 1.0f) << "drags go on from the middle";
}

TEST_F(GlidePath, MoveToStopsThePathAndWalksToTheTargetAtItsOwnHeight) {
  body.SetLocalPosition({0, 1, 0});
  InitStraight();
  glide.AllowMove();
  s.Seconds(0.2f);
  Engine::Transform& target = Engine::GameObject::Create("Target")->GetTransform();
  // The target's height of 7 must be ignored: the walk ends at y = 1, the body's own height.
  target.SetPosition({3, 7, 5});
  int arrivals = 0;
  Vector3 from = body.Position();
  glide.MoveTo(target, [&] { ++arrivals; });
  EXPECT_FALSE(glide.IsCanControl());
  // The distance is taken in world space because the runner has already carried the body along the
  // path, to about z = 1. That leaves 3 units in x and 4 in z, so 5 units or roughly one second.
  float seconds = Vector3::Distance(from, {3, 1, 5}) / 5.0f;
  s.Seconds(seconds * 0.5f);
  EXPECT_EQ(arrivals, 0);
  // The extra 0.1 s absorbs rounding to whole steps, and the count of 1 shows that the callback
  // does not repeat.
  s.Seconds(seconds * 0.5f + 0.1f);
  EXPECT_EQ(arrivals, 1);
  EXPECT_LT(Vector3::Distance(body.Position(), {3, 1, 5}), 1e-3f);
  EXPECT_EQ(glide.Speed(), 0.0f) << "the path is paused";
}

TEST_F(GlidePath, ACharacterWithoutAParentIsReportedAndStillMovesSideways) {
  Engine::Transform& loose = Engine::GameObject::Create("Loose")->GetTransform();
  Engine::LogCapture log;
  glide.Init({{0, 0, 10}}, handler, loose, false, 1);
  // Without a parent there is nothing to carry along the path, so Init logs it and goes on; the
  // sideways movement needs just the character itself.
  EXPECT_TRUE(log.Contains("'Loose' has no parent"));
  glide.AllowMove();
  handler.Control(2);
  s.Seconds(0.3f);
  EXPECT_FLOAT_EQ(loose.LocalPosition().x, 2.0f);
}
