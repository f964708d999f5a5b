// Trigger pairs of convex shapes are decided by GJK alone (no penetration
// depth): an overlap must read as one however the shapes are built — spheres
// and capsules, whose cores are a point and a segment, boxes, and a body
// whose collider sits off its centre (a compound shape) — and a gap as none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace Engine;
using PhysicsTest::World;

namespace {

std::vector<std::string>* g_events = nullptr;

class ZoneRecorder : public Component {
 public:
  void OnTriggerEntered(Collider& other) override { g_events->push_back("enter " + other.GetGameObject().Name()); }
  void OnTriggerExited(Collider& other) override { g_events->push_back("exit " + other.GetGameObject().Name()); }
};

enum class Shape { Sphere, Capsule, Box, OffCentreSphere };

// Adds the shape to `go`; returns how far it reaches from the object's origin
// towards -x (where the other one is).
float AddShape(GameObject& go, Shape shape) {
  switch (shape) {
    case Shape::Sphere: go.AddComponent<SphereCollider>()->radius = 0.4f; return 0.4f;
    case Shape::Capsule: {
      auto* capsule = go.AddComponent<CapsuleCollider>();  // upright, 0.3 m radius
      capsule->radius = 0.3f;
      capsule->height = 2.0f;
      return 0.3f;
    }
    case Shape::Box: go.AddComponent<BoxCollider>()->size = {1, 1, 1}; return 0.5f;
    case Shape::OffCentreSphere: {
      auto* sphere = go.AddComponent<SphereCollider>();
      sphere->radius = 0.25f;
      sphere->center = {-0.5f, 0, 0};
      return 0.75f;
    }
  }
  return 0;
}

struct OverlapCase {
  Shape zone, mover;
};

class TriggerOverlap : public testing::TestWithParam<OverlapCase> {};

TEST_P(TriggerOverlap, EntersWhenTheShapesOverlapAndExitsAcrossAGap) {
  World scene;
  std::vector<std::string> events;
  g_events = &events;
  GameObject* zone = scene.Object("Zone");
  const float zoneReach = AddShape(*zone, GetParam().zone);
  zone->GetComponent<Collider>()->isTrigger = true;
  zone->AddComponent<ZoneRecorder>();
  GameObject* mover = scene.Object("Mover", {5, 0, 0});
  const float moverReach = AddShape(*mover, GetParam().mover);
  Rigidbody* body = mover->AddComponent<Rigidbody>();
  body->SetKinematic(true);
  body->SetUseGravity(false);
  // Positions of the mover with its near side `gap` metres from the zone's surface.
  const auto at = [&](float gap) { mover->GetTransform().SetPosition({zoneReach + moverReach + gap, 0, 0}); };
  constexpr float kApart = 0.03f;
  at(kApart);
  scene.Step(2);
  EXPECT_TRUE(events.empty()) << "3 cm apart";
  at(-kApart);
  scene.Step();
  EXPECT_EQ(events, (std::vector<std::string>{"enter Mover"})) << "3 cm into the zone";
  at(kApart);
  scene.Step();
  EXPECT_EQ(events, (std::vector<std::string>{"enter Mover", "exit Mover"})) << "3 cm apart again";
  // Deep inside (the cores overlap too) is still inside.
  mover->GetTransform().SetPosition({0, 0, 0});
  scene.Step(2);
  EXPECT_EQ(events.size(), 3u);
  EXPECT_EQ(events.back(), "enter Mover");
  g_events = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Physics, TriggerOverlap,
                         testing::Values(OverlapCase{Shape::Sphere, Shape::Capsule}, OverlapCase{Shape::Capsule, Shape::Sphere},
                                         OverlapCase{Shape::Capsule, Shape::Box}, OverlapCase{Shape::Box, Shape::Capsule},
                                         OverlapCase{Shape::Capsule, Shape::Capsule},
                                         OverlapCase{Shape::Box, Shape::OffCentreSphere},
                                         OverlapCase{Shape::Capsule, Shape::OffCentreSphere},
                                         OverlapCase{Shape::Sphere, Shape::Sphere}, OverlapCase{Shape::Box, Shape::Box}));

}  // namespace
