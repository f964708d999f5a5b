// The rotation tween on a rigid body: the simulated pose follows it, the
// body keeps moving meanwhile, and the tween goes with the body.
#include <gtest/gtest.h>

#include "engine/physics/RigidbodyTweens.h"
#include "engine/tween/TweenManager.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace Engine;
using PhysicsTest::World;

namespace {

// Gravity and angular drag are off, so only the velocity and the tween given by a test change the
// motion, and the expected poses can be worked out by hand.
Rigidbody* FloatingBox(World& s, Vector3 at) {
  Rigidbody* rb = s.Box("Box", at);
  rb->SetUseGravity(false);
  rb->SetAngularDrag(0);
  return rb;
}

}  // namespace

TEST(RigidbodyRotateTween, TurnsTheSimulatedBodyTheShortWayWhileItKeepsMoving) {
  struct Case {
    const char* what;
    float startYaw, endYaw;
    // Half of the short way, wrapped into 0..360: from 350, +10 reaches 360 and reads 0; from 0,
    // -45 reads 315.
    float midYaw;  // read back (0..360) half-way, Linear
  };
  const Case cases[] = {
      {"a quarter turn right", 0, 90, 45},
      {"350 to 10 turns +20 through 0", 350, 10, 0},
      {"0 to 270 turns -90", 0, 270, 315},
  };
  for (const Case& c : cases) {
    World s;
    Rigidbody* rb = FloatingBox(s, {0, 0, 0});
    rb->GetTransform().SetRotation(Quaternion::Euler(0, c.startYaw, 0));
    s.Step(1);
    rb->SetVelocity({0, 0, 2});
    RotateTo(*rb, {0, c.endYaw, 0}, 0.2f).WithEase(Ease::Linear).InPass(TweenPass::Fixed);
    s.Step(5);  // 0.1 s: half-way
    EXPECT_LT(Quaternion::Angle(rb->Rotation(), Quaternion::Euler(0, c.midYaw, 0)), 0.5f) << c.what;
    s.Step(5);
    EXPECT_LT(Quaternion::Angle(rb->Rotation(), Quaternion::Euler(0, c.endYaw, 0)), 0.5f) << c.what;
    EXPECT_NEAR(rb->Velocity().z, 2.0f, 1e-3f) << c.what;
    // Ten steps of 0.02 s at 2 m/s make 0.4 m. One step covers 0.04 m, so the tolerance of 0.01 m
    // would show a single lost step.
    EXPECT_NEAR(rb->Position().z, 0.2f * 2.0f, 0.01f) << c.what;
  }
}

TEST(RigidbodyRotateTween, TargetsTheBodyAndDiesWithIt) {
  World s;
  Rigidbody* rb = FloatingBox(s, {0, 0, 0});
  s.Step(1);
  Tween spin = RotateTo(*rb, {0, 90, 0}, 1.0f).InPass(TweenPass::Fixed);
  s.Step(2);
  // The body itself is the tween's target, so killing by body finds exactly this one. The steps
  // after it check that no spin is left over.
  EXPECT_EQ(Tweens().KillTarget(*rb), 1);
  EXPECT_FALSE(spin.IsAlive());
  Quaternion stopped = rb->Rotation();
  s.Step(5);
  EXPECT_LT(Quaternion::Angle(rb->Rotation(), stopped), 1e-3f);

  bool completed = false;
  Tween again = RotateTo(*rb, {0, 90, 0}, 1.0f).InPass(TweenPass::Fixed).WhenCompleted([&] { completed = true; });
  s.Step(2);
  Destroy(&rb->GetGameObject());
  // 60 steps are 1.2 s, longer than the 1 s tween, so a tween that outlived the body would have
  // had time to complete.
  s.Step(60);
  EXPECT_FALSE(again.IsAlive());
  EXPECT_FALSE(completed);
}
