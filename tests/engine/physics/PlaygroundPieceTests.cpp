/*
 * Drives the small behaviour components of the playground step by step and checks when they act
 * and what they report. Timing is counted in steps of 0.02 s, with a check just before and just
 * after the moment something should happen. Components that announce an event are watched through
 * a LogCapture that is created before the steps, and the world keeps running afterwards to show
 * that the line is not repeated.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/ExplosionPulse.h"
#include "engine/physics/KinematicWalker.h"
#include "engine/physics/PoseReport.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/RagdollBuilder.h"
#include "engine/physics/RagdollDrop.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace Engine;
using PhysicsTest::World;

namespace {

TEST(ExplosionPulse, GoesOffOnceAfterItsDelayAndPushesEachBodyInReachOnce) {
  World w;
  w.Floor();
  Rigidbody* near = w.Box("Near", {1.5f, 0.5f, 0});
  // A second, trigger collider on the same body must not double its push.
  auto* extra = near->GetGameObject().AddComponent<SphereCollider>();
  extra->isTrigger = true;
  // The mirror image of Near with a single collider: at the same distance on the other side it
  // should get the same push, so it is the measure for Near's.
  Rigidbody* twin = w.Box("Twin", {-1.5f, 0.5f, 0});
  Rigidbody* far = w.Box("Far", {8, 0.5f, 0});
  auto* pulse = w.Object("Blast", {0, 0.5f, 0})->AddComponent<ExplosionPulse>();
  pulse->delay = 0.1f;  // five steps
  pulse->force = 4;
  pulse->radius = 3;
  pulse->mode = ForceMode::VelocityChange;
  LogCapture log;
  // Four steps are 0.08 s, short of the 0.1 s delay; the fifth reaches it.
  w.Step(4);
  EXPECT_FALSE(pulse->HasGoneOff());
  EXPECT_NEAR(near->Velocity().x, 0.0f, 1e-4f);
  w.Step(1);
  EXPECT_TRUE(pulse->HasGoneOff());
  EXPECT_GT(near->Velocity().x, 0.5f);
  EXPECT_NEAR(near->Velocity().x, -twin->Velocity().x, 0.05f) << "pushed once, like its twin";
  EXPECT_NEAR(far->Velocity().Magnitude(), 0.0f, 1e-4f) << "out of reach";
  w.Step(20);
  EXPECT_EQ(log.Count("explosion"), 1u);
}

TEST(KinematicWalker, WalksToItsTargetAtItsSpeedAndStops) {
  World w;
  GameObject* go = w.Object("Walker", {0, 0, 0});
  auto* walker = go->AddComponent<KinematicWalker>();
  walker->target = {2, 0, 0};
  walker->speed = 1;
  w.Step(50);  // 1 s
  EXPECT_NEAR(go->GetTransform().Position().x, 1.0f, 1e-4f);
  EXPECT_FALSE(walker->Arrived());
  // That makes 2.2 s for a 2 m walk at 1 m/s. A walker that did not stop at its target would stand
  // at 2.2.
  w.Step(60);
  EXPECT_TRUE(walker->Arrived());
  EXPECT_FLOAT_EQ(go->GetTransform().Position().x, 2.0f);
}

TEST(RagdollDrop, ReleasesTheRagdollOnTimeAndLogsOnceWhenItRests) {
  World w;
  w.Floor();
  GameObject* rig = RagdollBuilder::Build("Dummy", {0, 0.5f, 0});
  auto* ragdoll = rig->GetComponent<Ragdoll>();
  auto* drop = rig->AddComponent<RagdollDrop>();
  drop->releaseAfter = 0.2f;  // ten steps
  LogCapture log;
  // Carried along at 2 m/s while held, as a walking rig would be.
  for (int i = 1; i <= 10; ++i) {
    // Checked before each step, so the release may not come before the tenth one; right after the
    // loop it must have happened.
    EXPECT_FALSE(ragdoll->IsSimulated()) << "step " << i;
    rig->GetTransform().SetPosition({0.04f * i, 0.5f, 0});
    w.Step();
  }
  EXPECT_TRUE(ragdoll->IsSimulated());
  EXPECT_TRUE(drop->Released());
  int loggedAt = -1;
  for (int i = 0; i < 500 && loggedAt < 0; ++i) {
    w.Step();
    if (log.Count("ragdoll at rest")) loggedAt = i;
  }
  ASSERT_GE(loggedAt, 0) << "still moving after 10 s";
  EXPECT_TRUE(ragdoll->IsAtRest());
  // Another second at rest, in which a second line would be caught.
  w.Step(50);
  EXPECT_EQ(log.Count("ragdoll at rest"), 1u) << "once";
}

TEST(PoseReport, ListsEveryBodyInSceneOrderAtThreeDecimals) {
  World w;
  w.Floor();  // no body: not listed
  // 1.23449 rounds down to 1.234, and -0.0001 has to come out as 0.000, without a minus sign left
  // over from rounding.
  w.Box("First", {1.23449f, -0.0001f, 2});
  GameObject* parent = w.Object("Parent", {0, 5, 0});
  // The false keeps the local position, so Child moves with its new parent to (0, 5, 0) in the
  // world. The report is expected to show that world position.
  w.Box("Child", {0, 0, 0})->GetTransform().SetParent(&parent->GetTransform(), false);
  w.Box("Last", {-3, 1, 0.5f});
  auto lines = PoseReport::Lines(w.runtime.GetScene());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "final pose First 1.234 0.000 2.000");
  EXPECT_EQ(lines[1], "final pose Child 0.000 5.000 0.000");
  EXPECT_EQ(lines[2], "final pose Last -3.000 1.000 0.500");
}

}  // namespace
