/*
 * Runs joints and ragdolls through the real simulation and checks where the bodies end up. The
 * joint tests hang a body from a pivot, fix it in place or join it to another, step the world,
 * then compare angles or offsets with the limits. The ragdoll tests start from a kinematic rig,
 * let it settle or carry it for some steps, switch it to simulated and wait a bounded number of
 * steps for it to rest or sleep. One step is 0.02 s, so the loops of 500 steps stand for 10 s.
 * Solver results are not exact, hence the tolerances.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/AimConstraint.h"
#include "engine/anim/Rig.h"
#include "engine/anim/RigBuilder.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/RagdollBuilder.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace Engine;
using PhysicsTest::World;

namespace {

// A 1 m arm lying along +X from a pivot at the origin; gravity pulls its free end down.
Rigidbody* Arm(World& s) {
  // The box is 1 m long and centred at x = 0.5, so the pivot at the world origin is (-0.5, 0, 0)
  // in the arm's own space. The joint tests use that point as their anchor.
  Rigidbody* arm = s.Box("Arm", {0.5f, 0, 0}, {1, 0.1f, 0.1f}, 2.0f);
  arm->SetAngularDrag(0);
  return arm;
}

// Degrees the arm's free end hangs below the horizontal.
float Droop(const Rigidbody& arm) {
  // The arm's local +X is turned into world space and its downward part gives the angle: y =
  // -0.342 is a droop of 20 degrees. The clamp keeps a rounding error just past 1 from turning
  // asin into NaN.
  Vector3 dir = arm.GetTransform().Rotation() * Vector3::Right();
  return std::asin(std::clamp(-dir.y, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

// Samples after each step, so a brief overshoot counts even when the arm has swung back by the
// end. It starts at -90, the lowest value Droop can return.
float MaxDroop(World& s, const Rigidbody& arm, int steps) {
  float most = -90;
  for (int i = 0; i < steps; ++i) {
    s.Step();
    most = std::max(most, Droop(arm));
  }
  return most;
}

}  // namespace

TEST(HingeJoint, LimitsHoldAgainstGravityAndFreeHingesSwingPastThem) {
  for (bool limited : {true, false}) {
    World s;
    Rigidbody* arm = Arm(s);
    auto* hinge = arm->GetGameObject().AddComponent<HingeJoint>();
    hinge->anchor = {-0.5f, 0, 0};
    // Turning about Z moves the arm in the XY plane, the plane in which gravity pulls it.
    hinge->axis = Vector3::Forward();
    // The angles below are set in both rounds, so this flag is the sole difference between the
    // limited and the free hinge.
    hinge->useLimits = limited;
    hinge->minAngle = -20;
    hinge->maxAngle = 20;
    float most = MaxDroop(s, *arm, 100);
    EXPECT_TRUE(hinge->IsActive());
    if (limited) {
      EXPECT_LT(most, 23.0f);  // the arm strikes the limit at speed: a little overshoot, then it holds
      EXPECT_NEAR(Droop(*arm), 20.0f, 1.0f);
      // Compared without its sign, because the direction in which the hinge counts its angle does
      // not matter to this test.
      EXPECT_NEAR(std::fabs(hinge->Angle()), 20.0f, 1.0f);
    } else {
      EXPECT_GT(most, 80.0f);
    }
    // The pivot stays where it was.
    Vector3 pivot = arm->GetTransform().TransformPoint({-0.5f, 0, 0});
    EXPECT_LT(pivot.Magnitude(), 0.02f);
  }
}

TEST(ConeTwistJoint, SwingStaysWithinItsSpan) {
  World s;
  Rigidbody* arm = Arm(s);
  auto* cone = arm->GetGameObject().AddComponent<ConeTwistJoint>();
  cone->anchor = {-0.5f, 0, 0};
  cone->axis = Vector3::Right();
  // Both swing directions get the same span, so the limit is 25 degrees whichever way the arm
  // falls; the bound of 28 below leaves 3 degrees for overshoot.
  cone->swingSpan1 = cone->swingSpan2 = 25;
  cone->twistSpan = 10;
  float most = MaxDroop(s, *arm, 150);
  EXPECT_GT(most, 15.0f);  // it does swing down
  EXPECT_LT(most, 28.0f);
}

TEST(FixedJoint, HoldsABodyToTheWorldAndTwoBodiesTogether) {
  World s;
  s.Floor();
  Rigidbody* held = s.Box("Held", {0, 5, 0});
  // With no connectedBody the joint ties the body to the world, so it has to hang at y = 5 against
  // gravity.
  held->GetGameObject().AddComponent<FixedJoint>();
  Rigidbody* a = s.Box("A", {3, 2, 0});
  // A's top is at 2.5 and B's bottom at 3.25. The gap means that contact cannot hold B up and the
  // joint has to.
  Rigidbody* b = s.Box("B", {3, 3.5f, 0}, {0.5f, 0.5f, 0.5f});
  b->GetGameObject().AddComponent<FixedJoint>()->connectedBody = a;
  s.Step(150);
  EXPECT_LT(Vector3::Distance(held->GetTransform().Position(), {0, 5, 0}), 0.02f);
  EXPECT_NEAR(a->GetTransform().Position().y, 0.5f, 0.05f);  // A landed
  // The offset is turned into A's own frame, so a tilt that A picks up on landing does not count
  // as B having moved. At the start it is (3, 3.5, 0) - (3, 2, 0) = (0, 1.5, 0).
  Vector3 offset = Quaternion::Inverse(a->Rotation()) * (b->Position() - a->Position());
  EXPECT_LT(Vector3::Distance(offset, {0, 1.5f, 0}), 0.03f);  // B kept its place on A
}

TEST(Joint, WithoutABodyOnItsObjectLogsOnceAndDoesNothing) {
  LogCapture log;
  World s;
  GameObject* go = s.Object("Loose");
  auto* hinge = go->AddComponent<HingeJoint>();
  // Three steps give a repeated warning the chance to show up; the count below must still be 1.
  s.Step(3);
  EXPECT_FALSE(hinge->IsActive());
  EXPECT_EQ(log.Count("HingeJoint on \"Loose\" needs a Rigidbody on its object"), 1u);
}

TEST(Joint, FollowsItsConnectedBodyBeingDisabledAndEnabled) {
  World s;
  Rigidbody* a = s.Box("A", {0, 0, 0});
  Rigidbody* b = s.Box("B", {2, 0, 0});
  // Without gravity the bodies stay put, and there is no floor here for them to land on.
  for (Rigidbody* rb : {a, b}) rb->SetUseGravity(false);
  auto* joint = b->GetGameObject().AddComponent<FixedJoint>();
  joint->connectedBody = a;
  s.Step();
  EXPECT_TRUE(joint->IsActive());
  a->SetEnabled(false);
  s.Step();
  EXPECT_FALSE(joint->IsActive());
  a->SetEnabled(true);
  s.Step();
  EXPECT_TRUE(joint->IsActive());
  // The joint's partner goes away while the joint itself lives on, so the joint has to let go of
  // it before the steps that follow.
  Destroy(&a->GetGameObject());
  s.Step(2);
  EXPECT_FALSE(joint->IsActive());  // and nothing dangles: the world still steps
}

TEST(Ragdoll, GoesFromKinematicToDynamicWithoutAJumpAndComesToRestOnTheFloor) {
  World s;
  s.Floor();
  GameObject* root = RagdollBuilder::Build("Dummy", {0, 0.05f, 0});
  auto* ragdoll = root->GetComponent<Ragdoll>();
  std::vector<Rigidbody*> bodies = ragdoll->Bodies();
  ASSERT_EQ(bodies.size(), 7u);
  // The builder leaves the parts kinematic, so until SetSimulated they follow the root's
  // transform.
  for (Rigidbody* rb : bodies) EXPECT_TRUE(rb->IsKinematic());

  // Carried along +X at 2 m/s, as an animation would move the rig.
  for (int i = 1; i <= 20; ++i) {
    // 0.04 m in a step of 0.02 s is 2 m/s. Moving the root in small even steps is what gives the
    // kinematic parts a velocity to carry over.
    root->GetTransform().SetPosition({0.04f * i, 0.05f, 0});
    s.Step();
  }
  GameObject* pelvis = root->GetTransform().Find("Pelvis") ? &root->GetTransform().Find("Pelvis")->GetGameObject() : nullptr;
  ASSERT_NE(pelvis, nullptr);
  Vector3 before = pelvis->GetTransform().Position();
  EXPECT_NEAR(pelvis->GetComponent<Rigidbody>()->Velocity().x, 2.0f, 0.01f);

  // The switch must keep the follow velocity: one step later the pelvis should be another 2 x 0.02
  // = 0.04 m along, with hardly any drop.
  ragdoll->SetSimulated(true);
  s.Step();
  Vector3 moved = pelvis->GetTransform().Position() - before;
  EXPECT_NEAR(moved.x, 0.04f, 0.01f);  // it kept going at the follow velocity
  EXPECT_LT(std::fabs(moved.y), 0.02f);
  EXPECT_FALSE(ragdoll->IsAtRest());

  int restedAt = -1;
  // Stops at the first step that reports rest; restedAt stays -1 when the time runs out.
  for (int i = 0; i < 500 && restedAt < 0; ++i) {
    s.Step();
    if (ragdoll->IsAtRest()) restedAt = i;
  }
  EXPECT_GE(restedAt, 0) << "still moving after 10 s";
  for (Rigidbody* rb : bodies) {
    Vector3 p = rb->GetTransform().Position();
    // Checks the centre of each part: above the floor's top at y = 0, yet low enough that nothing
    // is still standing or propped up.
    EXPECT_GT(p.y, 0.0f) << rb->GetGameObject().Name() << " sank into the floor";
    EXPECT_LT(p.y, 0.45f) << rb->GetGameObject().Name() << " is not lying on the floor";
  }
  EXPECT_GT(pelvis->GetTransform().Position().x, before.x);
}

// A knocked-out guard: its head still has a look-at aim whose layer has been
// faded out. The aim must not keep the lying ragdoll awake.
TEST(Ragdoll, FallsAsleepWithAFadedOutAimOnItsHead) {
  World s;
  s.Floor();
  GameObject* root = RagdollBuilder::Build("Dummy", {0, 0.05f, 0});
  root->GetTransform().SetRotation(Quaternion::Euler(0, 37, 0));
  GameObject* target = GameObject::Create("Target");
  target->GetTransform().SetPosition({3, 1.5f, 2});
  GameObject* rigObject = GameObject::Create("Rig", &root->GetTransform());
  Rig* rig = rigObject->AddComponent<Rig>();
  auto* aim = rigObject->AddComponent<AimConstraint>();
  aim->constrainedObject = root->GetTransform().Find("Pelvis/Torso/Head");
  ASSERT_NE(aim->constrainedObject.Get(), nullptr);
  aim->sourceObject = &target->GetTransform();
  // The builder goes on the root, above the rig object, and its layer starts active, so the aim
  // takes part in the ten steps before the release.
  root->AddComponent<RigBuilder>()->layers.push_back({rig, true});
  s.Step(10);

  // Weight 0 fades the aim out but leaves the layer and the constraint in place, which is the
  // state under test.
  rig->weight = 0;
  auto* ragdoll = root->GetComponent<Ragdoll>();
  ragdoll->SetSimulated(true);
  int asleepAt = -1;
  for (int i = 0; i < 500 && asleepAt < 0; ++i) {  // 10 s
    s.Step();
    std::vector<Rigidbody*> bodies = ragdoll->Bodies();
    // Asks for more than IsAtRest: all the bodies have to be asleep in the same step.
    if (std::all_of(bodies.begin(), bodies.end(), [](Rigidbody* rb) { return rb->IsSleeping(); })) asleepAt = i;
  }
  EXPECT_GE(asleepAt, 0) << "still awake after 10 s";
}

namespace {

struct DropCase {
  const char* name;
  float feet;    // height of the feet when dropped (m)
  float yaw;     // the rig's heading (degrees)
  float push;    // speed along +x (and half of it along +z) when released (m/s)
};

// Lets GoogleTest print a case by its name in its messages rather than as raw bytes.
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

// Drops that used to leave an arm jittering at its shoulder limit for ever.
class RagdollDrops : public ::testing::TestWithParam<DropCase> {};

TEST_P(RagdollDrops, ComeToRestOnTheFloor) {
  const DropCase& c = GetParam();
  World s;
  s.Floor();
  GameObject* rig = RagdollBuilder::Build("Dummy", {0, c.feet, 0});
  rig->GetTransform().SetRotation(Quaternion::Euler(0, c.yaw, 0));
  s.Step(10);
  auto* ragdoll = rig->GetComponent<Ragdoll>();
  ragdoll->SetSimulated(true);
  // Set after the switch to simulated, so it is the starting velocity of dynamic bodies. A push of
  // 1 gives (1, 0, 0.5); a push of 0 starts the parts from standstill.
  for (Rigidbody* rb : ragdoll->Bodies()) rb->SetVelocity({c.push, 0, c.push * 0.5f});
  int resting = 0, restedAt = -1;
  for (int i = 0; i < 750 && restedAt < 0; ++i) {  // 15 s
    s.Step();
    // Rest has to last: one restless step puts the count back to 0, and 25 steps in a row make 0.5
    // s. A momentary pause in the fall therefore does not pass.
    resting = ragdoll->IsAtRest() ? resting + 1 : 0;
    if (resting >= 25) restedAt = i;  // half a second at rest
  }
  EXPECT_GE(restedAt, 0) << "still moving after 15 s";
  for (Rigidbody* rb : ragdoll->Bodies()) {
    Vector3 p = rb->GetTransform().Position();
    EXPECT_GT(p.y, 0.0f) << rb->GetGameObject().Name() << " sank into the floor";
    EXPECT_LT(p.y, 0.5f) << rb->GetGameObject().Name() << " is not lying on the floor";
  }
}

// Height, heading and push vary between the cases, because a different landing loads the joints
// differently.
const DropCase kDrops[] = {
    {"LowTurned", 0.05f, 37, 0},   {"LowTurnedBack", 0.05f, 220, 0}, {"HalfMetre", 0.5f, 0, 0},
    {"HalfMetreSideways", 0.5f, 90, 0}, {"HighPushed", 1.5f, 220, 1},
};
// The case name becomes part of the test's name, so it has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Ragdoll, RagdollDrops, ::testing::ValuesIn(kDrops),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
