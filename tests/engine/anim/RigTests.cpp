#include <gtest/gtest.h>

#include "engine/anim/AimConstraint.h"
#include "engine/anim/Rig.h"
#include "engine/anim/RigBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace Engine;

namespace {
struct RigFixture {
  Runtime runtime;
  GameObject* body = GameObject::Create("Body");
  GameObject* head = GameObject::Create("Head", &body->GetTransform());
  GameObject* rigObject = GameObject::Create("Rig", &body->GetTransform());
  GameObject* target = GameObject::Create("Target");
  Rig* rig = rigObject->AddComponent<Rig>();
  AimConstraint* aim = rigObject->AddComponent<AimConstraint>();
  RigBuilder* builder = body->AddComponent<RigBuilder>();

  RigFixture() {
    aim->constrainedObject = &head->GetTransform();
    aim->sourceObject = &target->GetTransform();
    target->GetTransform().SetPosition({10, 0, 0});
    builder->layers.push_back({rig, true});
  }
  float HeadYaw() { return head->GetTransform().EulerAngles().y; }
};
}  // namespace

TEST(Rig, TheLayerWeightBlendsTheAimFromTheAnimatedPose) {
  struct Case {
    float weight;
    float yaw;
  };
  for (Case c : {Case{1.0f, 90.0f}, Case{0.5f, 45.0f}, Case{0.0f, 0.0f}}) {
    RigFixture f;
    f.rig->weight = c.weight;
    f.runtime.RunFrames(5);  // the blend must not creep further frame by frame
    EXPECT_NEAR(f.HeadYaw(), c.yaw, 0.01f) << c.weight;
  }
}

TEST(Rig, AMovedTargetIsFollowedAndAnInactiveLayerDoesNothing) {
  RigFixture f;
  f.runtime.Step(1.0f / 60);
  f.target->GetTransform().SetPosition({0, 0, -10});
  f.runtime.Step(1.0f / 60);
  EXPECT_NEAR(f.HeadYaw(), 180.0f, 0.01f);
  f.builder->layers[0].active = false;
  f.head->GetTransform().SetLocalRotation(Quaternion::Identity());
  f.runtime.Step(1.0f / 60);
  EXPECT_NEAR(f.HeadYaw(), 0.0f, 0.01f);
}

// A knocked-out guard's head is a ragdoll limb under a faded-out aim: a write
// at zero weight counts as a move, and the physics wakes the limb for it.
TEST(Rig, AFadedOutAimRestoresTheAnimatedPoseOnceAndThenLeavesTheBoneAlone) {
  RigFixture f;
  f.runtime.RunFrames(3);
  ASSERT_NEAR(f.HeadYaw(), 90.0f, 0.01f);
  f.rig->weight = 0;
  f.runtime.Step(1.0f / 60);
  EXPECT_NEAR(f.HeadYaw(), 0.0f, 0.01f);

  Transform& head = f.head->GetTransform();
  uint64_t version = head.PoseVersion();
  f.runtime.RunFrames(3);
  EXPECT_EQ(head.PoseVersion(), version);

  // Moved by someone else (the ragdoll), under a turned parent, where going
  // through the world rotation and back does not give the same bits: kept
  // exactly, and not written again.
  f.body->GetTransform().SetRotation(Quaternion::Euler(10.0f, 37.0f, 5.0f));
  head.SetLocalRotation(Quaternion::Euler(30.0f, 20.0f, 10.0f));
  const Quaternion tipped = head.LocalRotation();
  version = head.PoseVersion();
  f.runtime.RunFrames(3);
  EXPECT_EQ(head.PoseVersion(), version);
  EXPECT_EQ(head.LocalRotation(), tipped);
}
