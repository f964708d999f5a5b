/*
 * Checks how rigid bodies and colliders respond to forces, transform changes and ray queries, in a
 * small world stepped 0.02 s at a time. Many tests first run one step so that the bodies are in
 * the simulation, then act on them and compare the result with a value worked out by hand. Gravity
 * is switched off wherever it would blur that value. Some results are read straight after the
 * call, without a step, which pins down that the effect is immediate.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/CapsuleCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace Engine;
using PhysicsTest::World;

TEST(Rigidbody, FallsUnderGravityAndRestsOnAStaticFloor) {
  World s;
  s.Floor();
  Rigidbody* box = s.Box("Box", {0, 3, 0});
  s.Step(1);
  EXPECT_LT(box->Velocity().y, 0.0f);
  s.Step(250);  // 5 s
  EXPECT_NEAR(box->GetTransform().Position().y, 0.5f, 0.03f);
  EXPECT_NEAR(box->Velocity().Magnitude(), 0.0f, 0.05f);
}

// Each force mode on a 1 kg and a 4 kg body, gravity off: the velocity after
// one step tells which modes depend on mass.
struct ForceCase {
  ForceMode mode;
  float light, heavy;  // expected speed (m/s) of the 1 kg and the 4 kg body after one 0.02 s step
};

class ForceModes : public ::testing::TestWithParam<ForceCase> {};

TEST_P(ForceModes, ChangeTheVelocityAsTheModeSays) {
  const ForceCase& c = GetParam();
  World s;
  Rigidbody* light = s.Ball("Light", {0, 0, 0}, 0.5f, 1.0f);
  // Placed 5 m away so that the two balls, each 0.5 in radius, cannot touch during the test.
  Rigidbody* heavy = s.Ball("Heavy", {5, 0, 0}, 0.5f, 4.0f);
  for (Rigidbody* rb : {light, heavy}) {
    rb->SetUseGravity(false);
    rb->SetAngularDrag(0);
  }
  s.Step(1);  // in the world
  light->AddForce({10, 0, 0}, c.mode);
  heavy->AddForce({10, 0, 0}, c.mode);
  s.Step(1);
  EXPECT_NEAR(light->Velocity().x, c.light, 1e-4f);
  EXPECT_NEAR(heavy->Velocity().x, c.heavy, 1e-4f);
  s.Step(1);  // forces last one step; impulses and velocity changes are kept
  // A force that was applied again would show here as 0.4 instead of 0.2.
  EXPECT_NEAR(light->Velocity().x, c.light, 1e-4f);
}

// With an input of 10 and a step of 0.02 s, Force gives 10 * 0.02 / mass, so 0.2 and 0.05.
// Acceleration leaves out the mass: 0.2 for both. Impulse gives 10 / mass, so 10 and 2.5.
// VelocityChange gives 10 to both.
INSTANTIATE_TEST_SUITE_P(Rigidbody, ForceModes,
                         ::testing::Values(ForceCase{ForceMode::Force, 0.2f, 0.05f},
                                           ForceCase{ForceMode::Acceleration, 0.2f, 0.2f},
                                           ForceCase{ForceMode::Impulse, 10.0f, 2.5f},
                                           ForceCase{ForceMode::VelocityChange, 10.0f, 10.0f}));

TEST(Rigidbody, ExplosionFallsOffWithDistanceAndLiftsWithTheUpwardsModifier) {
  World s;
  Rigidbody* near = s.Ball("Near", {1, 0, 0});
  Rigidbody* far = s.Ball("Far", {3, 0, 0});
  Rigidbody* outside = s.Ball("Outside", {0, 0, 5});
  for (Rigidbody* rb : {near, far, outside}) rb->SetUseGravity(false);
  s.Step(1);
  // Strength 10 at the origin with radius 4 and no upwards modifier. The strength falls linearly
  // to zero at the radius: 7.5 at 1 m and 2.5 at 3 m, while the ball at 5 m is out of reach and
  // must stay exactly at rest.
  for (Rigidbody* rb : {near, far, outside}) rb->AddExplosionForce(10, {0, 0, 0}, 4, 0, ForceMode::VelocityChange);
  EXPECT_NEAR(near->Velocity().x, 10 * (1 - 1 / 4.0f), 1e-4f);
  EXPECT_NEAR(far->Velocity().x, 10 * (1 - 3 / 4.0f), 1e-4f);
  EXPECT_NEAR(near->Velocity().y, 0.0f, 1e-5f);
  EXPECT_EQ(outside->Velocity(), Vector3::Zero());

  Rigidbody* lifted = s.Ball("Lifted", {-1, 0, 0});
  lifted->SetUseGravity(false);
  s.Step(1);
  lifted->AddExplosionForce(10, {0, 0, 0}, 4, 1, ForceMode::VelocityChange);
  Vector3 v = lifted->Velocity();
  EXPECT_GT(v.y, 0.0f);
  EXPECT_LT(v.x, 0.0f);
  EXPECT_NEAR(v.Magnitude(), 7.5f, 1e-3f);  // the falloff uses the true distance; the modifier only turns it
  EXPECT_NEAR(v.y / -v.x, 1.0f, 1e-3f);     // direction from 1 m below the centre: 45 degrees up
}

TEST(Rigidbody, ExplosionWithImpulseDependsOnMass) {
  World s;
  Rigidbody* light = s.Ball("Light", {1, 0, 0}, 0.5f, 1.0f);
  Rigidbody* heavy = s.Ball("Heavy", {0, 0, 1}, 0.5f, 2.0f);
  for (Rigidbody* rb : {light, heavy}) rb->SetUseGravity(false);
  s.Step(1);
  // Halfway out, the falloff leaves 8 * (1 - 1/2) = 4 of impulse, which gives 4 m/s to 1 kg and 2
  // m/s to 2 kg.
  for (Rigidbody* rb : {light, heavy}) rb->AddExplosionForce(8, {0, 0, 0}, 2, 0, ForceMode::Impulse);
  EXPECT_NEAR(light->Velocity().Magnitude(), 4.0f, 1e-4f);
  EXPECT_NEAR(heavy->Velocity().Magnitude(), 2.0f, 1e-4f);
}

TEST(Rigidbody, WithoutGravityKeepsItsVelocityAndDragSlowsIt) {
  World s;
  Rigidbody* free = s.Ball("Free", {0, 0, 0});
  Rigidbody* dragged = s.Ball("Dragged", {0, 0, 10});
  for (Rigidbody* rb : {free, dragged}) {
    rb->SetUseGravity(false);
    rb->SetVelocity({2, 0, 0});
  }
  dragged->SetDrag(1.0f);
  // 50 steps are 1 s, so the free ball covers 2 m at 2 m/s, while the dragged one slows to about
  // 0.74 m/s.
  s.Step(50);
  EXPECT_NEAR(free->Velocity().x, 2.0f, 1e-4f);
  EXPECT_NEAR(free->GetTransform().Position().x, 2.0f, 1e-3f);
  EXPECT_NEAR(free->GetTransform().Position().y, 0.0f, 1e-5f);
  // 1 / (1 + drag * step) per step, 50 steps.
  EXPECT_NEAR(dragged->Velocity().x, 2.0f * std::pow(1 / 1.02f, 50.0f), 2e-3f);
}

TEST(Rigidbody, FrozenRotationAxesDoNotTurn) {
  World s;
  Rigidbody* rb = s.Box("Box", {0, 0, 0});
  rb->SetUseGravity(false);
  // The flags are for X, Y and Z in that order, so only Y may turn. The torque below pushes on all
  // three axes, so the zeros for X and Z come from the freeze.
  rb->SetFreezeRotation(true, false, true);
  s.Step(1);
  rb->AddTorque({5, 5, 5}, ForceMode::VelocityChange);
  s.Step(10);
  Vector3 w = rb->AngularVelocity();
  EXPECT_NEAR(w.x, 0.0f, 1e-5f);
  EXPECT_NEAR(w.z, 0.0f, 1e-5f);
  EXPECT_GT(w.y, 1.0f);
}

TEST(Rigidbody, GoesToSleepAtRestAndWakesOnAForce) {
  World s;
  s.Floor();
  Rigidbody* box = s.Box("Box", {0, 0.5f, 0});
  s.Step(200);  // 4 s at rest
  EXPECT_TRUE(box->IsSleeping());
  box->AddForce({0, 5, 0}, ForceMode::VelocityChange);
  // Checked before any step: the force itself wakes the body. Sleep() below likewise takes effect
  // at once, even with the box in the air.
  EXPECT_FALSE(box->IsSleeping());
  s.Step(5);
  EXPECT_GT(box->GetTransform().Position().y, 0.55f);
  box->Sleep();
  EXPECT_TRUE(box->IsSleeping());
}

TEST(Rigidbody, MovingTheTransformByCodeTeleportsADynamicBody) {
  World s;
  Rigidbody* rb = s.Ball("Ball", {0, 0, 0});
  rb->SetUseGravity(false);
  rb->SetVelocity({1, 0, 0});
  s.Step(1);
  rb->GetTransform().SetPosition({10, 5, 0});
  s.Step(1);
  // The teleport to x = 10 is followed by one step at 1 m/s, hence 10 + 0.02.
  EXPECT_NEAR(rb->Position().x, 10.02f, 1e-4f);
  EXPECT_NEAR(rb->GetTransform().Position().y, 5.0f, 1e-4f);
  EXPECT_NEAR(rb->Velocity().x, 1.0f, 1e-5f);  // the velocity is kept
}

TEST(Rigidbody, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
  World s;
  Rigidbody* pusher = s.Box("Pusher", {0, 0, 0});
  pusher->SetKinematic(true);
  // The ball's near side starts at x = 0.7 and the box's front face at 0.5, so the pusher closes a
  // gap of 0.2 in about four steps and shoves the ball for the rest.
  Rigidbody* ball = s.Ball("Ball", {1.2f, 0, 0}, 0.5f);
  ball->SetUseGravity(false);
  s.Step(1);
  for (int i = 1; i <= 20; ++i) {
    // The velocity is never set; it comes from the distance moved per step, 0.05 / 0.02.
    pusher->GetTransform().SetPosition({0.05f * i, 0, 0});  // 2.5 m/s
    s.Step(1);
  }
  EXPECT_NEAR(pusher->Position().x, 1.0f, 1e-5f);
  EXPECT_NEAR(pusher->Velocity().x, 2.5f, 1e-3f);  // the follow velocity
  EXPECT_GT(ball->GetTransform().Position().x, 1.5f);
  EXPECT_GT(ball->Velocity().x, 1.0f);
}

TEST(Rigidbody, TurningKinematicOffStartsFromTheFollowVelocity) {
  World s;
  Rigidbody* rb = s.Box("Box", {0, 0, 0});
  rb->SetKinematic(true);
  rb->SetUseGravity(false);
  s.Step(1);
  for (int i = 1; i <= 5; ++i) {
    rb->GetTransform().SetPosition({0.1f * i, 0, 0});  // 5 m/s
    s.Step(1);
  }
  rb->SetKinematic(false);
  s.Step(1);
  EXPECT_NEAR(rb->Velocity().x, 5.0f, 1e-3f);
  // The last followed position is 0.5, and one free step at 5 m/s adds 0.1.
  EXPECT_NEAR(rb->GetTransform().Position().x, 0.6f, 1e-3f);
}

TEST(Collider, WithoutABodyFollowsItsTransformAndScale) {
  World s;
  GameObject* wall = s.Object("Wall", {0, 0, 5});
  wall->AddComponent<BoxCollider>()->size = {1, 1, 1};
  RaycastHit hit;
  ASSERT_TRUE(s.world.Raycast({0, 0, 0}, {0, 0, 1}, 20, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  // No step runs between these changes and the next ray, so the query itself must see the new
  // transform. The scale makes the box 4 deep, which puts its near face at 8 - 2 = 6.
  wall->GetTransform().SetPosition({0, 0, 8});
  wall->GetTransform().SetLocalScale({1, 1, 4});
  ASSERT_TRUE(s.world.Raycast({0, 0, 0}, {0, 0, 1}, 20, hit));
  EXPECT_NEAR(hit.distance, 6.0f, 1e-3f);
  EXPECT_EQ(hit.collider->GetGameObject().Name(), "Wall");
  EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST(Collider, CentreAndCapsuleShapeAreHonoured) {
  World s;
  GameObject* go = s.Object("Capsule", {0, 0, 10});
  auto* capsule = go->AddComponent<CapsuleCollider>();
  capsule->radius = 0.5f;
  capsule->height = 4.0f;  // along Y: from y = -2 to 2
  // Moves the capsule's span to y = -1 to 3. The ray at 2.8 hits only because of this offset, and
  // the one at -1.8 would hit without it. The height includes the round caps.
  capsule->center = {0, 1, 0};
  RaycastHit hit;
  EXPECT_TRUE(s.world.Raycast({0, 2.8f, 0}, {0, 0, 1}, 20, hit));
  EXPECT_FALSE(s.world.Raycast({0, -1.8f, 0}, {0, 0, 1}, 20, hit));
  ASSERT_TRUE(s.world.Raycast({0, 0, 0}, {0, 0, 1}, 20, hit));
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
}
