// Transform shortcuts: rotations and their speed-based durations, look-at,
// blended moves, paths.
#include <gtest/gtest.h>

#include "TweenTestKit.h"
#include "engine/math/Mathf.h"

using namespace Engine;
using TweenTest::Kit;

namespace {
// Checks the tweens that turn and move a Transform, comparing vectors within a tolerance. The
// tests create a game object, start a tween on its transform, advance simulated frames and read
// the transform back. Rotation and look-at cases centre on which way round a turn goes, since that
// also sets the duration when the tween is given a speed. Move and path cases check that offsets
// from several tweens add up and that a path begins where the object stands.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}
}  // namespace

TEST(RotationTweens, SpeedBasedDurationsFollowTheEulerChangeWithTheFastWrap) {
  struct Case {
    Vector3 from, to;
    RotateMode mode;
    float degrees;  // length of the Euler change
  };
  // The fast mode wraps each axis into the half turn around zero before the length is taken: 0 -
  // 350 becomes +10 and 270 becomes -90. With two axes the length is that of the vector, so 30 and
  // 40 give 50.
  const Case cases[] = {
      {{0, 350, 0}, {0, 0, 0}, RotateMode::Fast, 10},      // +10, not -350
      {{0, 0, 0}, {0, 270, 0}, RotateMode::Fast, 90},      // -90
      {{0, 0, 0}, {0, 180, 0}, RotateMode::Fast, 180},     // exactly 180 is kept
      {{0, 350, 0}, {0, 0, 0}, RotateMode::FullTurn, 350},  // raw difference
      {{0, 0, 0}, {0, 30, 40}, RotateMode::Fast, 50},
      {{0, 0, 0}, {0, 0, 0}, RotateMode::Fast, 0},  // zero distance completes at once
  };
  for (const Case& c : cases) {
    Kit k;
    Transform& tr = GameObject::Create("head")->GetTransform();
    tr.SetLocalEulerAngles(c.from);
    // BySpeed makes 20 a speed in degrees per second. AutoKill(false) keeps the handle usable, so
    // that duration and completion can be read after the end.
    Tween t = LocalRotateTo(tr, c.to, 20.0f, c.mode).BySpeed().WithEase(Ease::Linear).AutoKill(false);
    k.Frames(1, 0.1f);
    EXPECT_NEAR(t.Duration(), c.degrees / 20.0f, 1e-3f) << c.to.y << " mode " << static_cast<int>(c.mode);
    // The longest case, 350 degrees, needs 17.5 s; these frames add 20 s.
    k.Frames(200, 0.1f);
    EXPECT_TRUE(t.IsComplete());
    // Compares directions instead of angles, because one rotation can be written as different
    // Euler triples.
    ExpectNear(Quaternion::Euler(c.to) * Vector3::Forward(), tr.Forward());
  }
}

TEST(RotationTweens, FastTurnGoesTheShortWayThroughZero) {
  Kit k;
  Transform& tr = GameObject::Create("body")->GetTransform();
  tr.SetEulerAngles({0, 350, 0});
  RotateTo(tr, {0, 10, 0}, 1.0f).WithEase(Ease::Linear);
  k.Frames(2, 0.25f);
  EXPECT_NEAR(tr.EulerAngles().y, 0.0f, 1e-2f);  // halfway is 0 (360), not 180
}

TEST(RotationTweens, IncrementalEndlessSpinKeepsTurningOneWay) {
  Kit k;
  Transform& tr = GameObject::Create("coin")->GetTransform();
  LocalRotateTo(tr, {0, 0, 90}, 90.0f).BySpeed().WithEase(Ease::Linear).WithLoops(kEndlessLoops, LoopMode::Incremental);
  // Each loop adds 90 degrees to the last: two whole loops and half of the third make 225.
  k.Frames(10, 0.25f);  // 2.5 s at 90 deg/s
  // A turn about Z leaves the forward vector unchanged, so the right vector is compared.
  ExpectNear(tr.LocalRotation() * Vector3::Right(), Quaternion::Euler(0, 0, 225) * Vector3::Right());
}

TEST(LookAtTweens, YConstraintChangesOnlyTheYaw) {
  Kit k;
  Transform& tr = GameObject::Create("camera")->GetTransform();
  tr.SetPosition({0, 0, 0});
  Vector3 point{10, 6, 10};  // above and to the right
  // The offset is 10 along both X and Z, a yaw of 45 degrees; the height of 6 would add pitch,
  // which the constraint leaves out.
  TurnToward(tr, point, 1.0f, AxisConstraint::Y).WithEase(Ease::Linear);
  k.Frames(2, 0.25f);
  Vector3 half = tr.EulerAngles();
  EXPECT_NEAR(half.x, 0.0f, 1e-3f);
  EXPECT_NEAR(half.z, 0.0f, 1e-3f);
  EXPECT_NEAR(half.y, 22.5f, 1e-2f);
  k.Frames(2, 0.25f);
  EXPECT_NEAR(tr.EulerAngles().y, 45.0f, 1e-2f);
  EXPECT_NEAR(tr.EulerAngles().x, 0.0f, 1e-3f);

  // Without the constraint the pitch changes too.
  TurnToward(tr, point, 0.0f);
  k.Frames(1);
  // DeltaAngle turns an angle such as 337 into -23, so an upward pitch can be checked as a
  // negative range.
  EXPECT_GT(Mathf::DeltaAngle(0.0f, tr.EulerAngles().x), -90.0f);
  EXPECT_LT(Mathf::DeltaAngle(0.0f, tr.EulerAngles().x), -5.0f);  // looks up
}

TEST(LookAtTweens, RetargetToANewPointWithSnap) {
  Kit k;
  Transform& tr = GameObject::Create("watcher")->GetTransform();
  Tween t = TurnToward(tr, {10, 0, 0}, 90.0f, AxisConstraint::Y).BySpeed().WithEase(Ease::Linear).AutoKill(false);
  k.Frames(2, 0.25f);
  EXPECT_NEAR(t.Duration(), 1.0f, 1e-3f);
  // Passing true takes the current yaw of 45 as the new start. The change to 270 is 225, wrapped
  // to -135, and at 90 degrees per second that takes 1.5 s.
  t.Retarget(Vector3{-10, 0, 0}, true);  // from 45 toward 270: the fast way is -135
  EXPECT_NEAR(t.Duration(), 1.5f, 1e-2f);
  // Rewinds the elapsed time, so the new turn runs its full length from the new start.
  t.Restart();
  k.Frames(20, 0.1f);
  EXPECT_NEAR(tr.EulerAngles().y, 270.0f, 1e-2f);
}

TEST(BlendMoves, SeveralBlendedMovesAddUpAndAKillKeepsTheOffset) {
  Kit k;
  Transform& tr = GameObject::Create("thief")->GetTransform();
  tr.SetPosition({1, 0, 0});
  // Both tweens act on the same position at once. After 0.25 s the first has added 2.5 on Z and
  // the second has taken 0.5 from X, neither overwriting the other.
  BlendMoveBy(tr, {0, 0, 10}, 1.0f).WithEase(Ease::Linear);
  Tween drift = BlendMoveBy(tr, {-1, 0, 0}, 0.5f).WithEase(Ease::Linear);
  k.Frames(1, 0.25f);
  ExpectNear(tr.Position(), {0.5f, 0, 2.5f});
  // The half unit already applied stays, and the other move goes on from there.
  drift.Kill();
  k.Frames(3, 0.25f);
  ExpectNear(tr.Position(), {0.5f, 0, 10});
}

TEST(PathTweens, CatmullRomThroughThePointsAtAnEvenSpeed) {
  Kit k;
  Transform& tr = GameObject::Create("mover")->GetTransform();
  // The list holds only the destination; the current position serves as the first point. At 5
  // units per second the 10 units take 2 s.
  Tween t = FollowPath(tr, {{10, 0, 0}}, 5.0f).BySpeed().WithEase(Ease::Linear);  // straight line of 10
  k.Frames(1, 0.2f);
  EXPECT_NEAR(t.Duration(), 2.0f, 1e-3f);
  ExpectNear(tr.Position(), {1, 0, 0}, 1e-2f);
  k.Frames(9, 0.2f);
  ExpectNear(tr.Position(), {10, 0, 0});
}

TEST(PathTweens, ClosedOrientedPathReturnsToTheStartFacingAlongTheWay) {
  Kit k;
  Transform& tr = GameObject::Create("patrol")->GetTransform();
  std::vector<Vector3> seen;
  // The start and the three points form a square, and closing it adds the side back to the start.
  // Without BySpeed, 4.0 is the duration of one loop.
  Tween t = FollowPath(tr, {{0, 0, 10}, {10, 0, 10}, {10, 0, 0}}, 4.0f, PathOptions{.closed = true, .orient = true})
                .WithEase(Ease::Linear)
                .WithLoops(2);
  k.Frames(1, 0.1f);
  EXPECT_GT(tr.Forward().z, 0.9f);  // heading to the first point
  k.Frames(39, 0.1f);  // one loop: back at the start
  ExpectNear(tr.Position(), {0, 0, 0}, 1e-2f);
  // The position is the same after either loop, so only being alive shows that the second is still
  // to run.
  EXPECT_TRUE(t.IsAlive());
  k.Frames(40, 0.1f);
  EXPECT_FALSE(t.IsAlive());
  ExpectNear(tr.Position(), {0, 0, 0}, 1e-2f);
}
