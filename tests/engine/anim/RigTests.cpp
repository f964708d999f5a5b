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
