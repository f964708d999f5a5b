// When a trigger pair overlaps: decided by the step's own test, so an exit
// comes in the step the overlap ends whatever else is in the world, and a
// trigger resting exactly on another counts as touching in every step.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace Engine;
using PhysicsTest::World;

namespace {

// Logs the trigger hooks of its object as "<frame> <event> <other object>".
class OverlapRecorder : public Component {
 public:
  std::vector<std::string>* log = nullptr;
  void OnTriggerEntered(Collider& other) override { Note("enter", other); }
  void OnTriggerExited(Collider& other) override { Note("exit", other); }

 private:
  void Note(const char* what, Collider& other) {
    log->push_back(std::to_string(Runtime::Current().FrameCount()) + " " + what + " " + other.GetGameObject().Name());
  }
};

GameObject* TriggerBox(World& w, const std::string& name, Vector3 at, Vector3 size) {
  GameObject* go = w.Object(name, at);
  auto* box = go->AddComponent<BoxCollider>();
  box->size = size;
  box->isTrigger = true;
  return go;
}

// A thief-like walker: a kinematic body with a 0.35 m capsule trigger, 1.8 m tall.
GameObject* Walker(World& w, Vector3 at, std::vector<std::string>& log) {
  GameObject* go = w.Object("Walker", at);
  auto* capsule = go->AddComponent<CapsuleCollider>();
  capsule->radius = 0.35f;
  capsule->height = 1.8f;
  capsule->isTrigger = true;
  go->AddComponent<Rigidbody>()->SetKinematic(true);
  go->AddComponent<OverlapRecorder>()->log = &log;
  return go;
}

// Unrelated trigger pairs far away: kinematic spheres standing in one big
// trigger box, one pair each. They change which pairs Bullet looks at in a
// step, and must not change when the walker's events come.
void UnrelatedPairs(World& w, int count) {
  TriggerBox(w, "Yard", {200, 0, 0}, {40, 4, 40});
  for (int i = 0; i < count; ++i) {
    GameObject* go = w.Object("Bystander", {185.0f + 3.0f * static_cast<float>(i % 10), 0, -15.0f + 3.0f * static_cast<float>(i / 10)});
    go->AddComponent<SphereCollider>()->radius = 0.3f;
    go->AddComponent<Rigidbody>()->SetKinematic(true);
  }
}

struct ExitCase {
  int unrelatedPairs;
  bool reuseStillPairs;
};

TEST(TriggerOverlap, AWalkerLeavingALongStageBoxExitsInTheStepItClearsIt) {
  // A 17.4 m stage box along x; the walker walks in at one end and out at the
  // other, 0.1 m per step, along the box's long axis. Its positions keep clear
  // of touching, so the geometry says unambiguously in which steps it is in.
  constexpr float kHalfLength = 8.7f;
  constexpr float kRadius = 0.35f;
  constexpr float kStart = -10.03f;
  constexpr int kSteps = 210;
  auto xAt = [](int step) { return kStart + 0.1f * static_cast<float>(step); };
  std::vector<std::string> expected;
  bool wasIn = false;
  for (int step = 0; step < kSteps; ++step) {
    bool in = std::fabs(xAt(step)) - kRadius < kHalfLength;
    if (in != wasIn) expected.push_back(std::to_string(step + 1) + (in ? " enter Stage" : " exit Stage"));
    wasIn = in;
  }
  ASSERT_EQ(expected.size(), 2u);

  for (ExitCase c : {ExitCase{0, true}, ExitCase{60, true}, ExitCase{0, false}, ExitCase{60, false}}) {
    SCOPED_TRACE(std::to_string(c.unrelatedPairs) + " unrelated pairs, still pairs reused: " + (c.reuseStillPairs ? "yes" : "no"));
    std::vector<std::string> log;
    World w;
    w.world.SetReuseStillPairs(c.reuseStillPairs);
    TriggerBox(w, "Stage", {0, 1.5f, 0}, {2 * kHalfLength, 3, 4});
    UnrelatedPairs(w, c.unrelatedPairs);
    GameObject* walker = Walker(w, {xAt(0), 1, 0.4f}, log);
    for (int step = 0; step < kSteps; ++step) {
      walker->GetTransform().SetPosition({xAt(step), 1, 0.4f});
      w.Step();
    }
    EXPECT_EQ(log, expected);
  }
}

struct TouchCase {
  const char* name;
  float gap;  // between the walker's feet and the plate's top
  bool overlaps;
};

TEST(TriggerOverlap, AWalkerExactlyTouchingAPlateTouchesInEveryStep) {
  // A trigger plate whose top is at y = 0 and a walker whose feet are exactly
  // there (or a little above), walking across and turning for many steps:
  // touching is an overlap, for the enter and for as long as it lasts.
  for (TouchCase c : {TouchCase{"touching", 0.0f, true}, TouchCase{"a hair above", 0.0001f, true},
                      TouchCase{"a centimetre above", 0.01f, false}}) {
    for (bool reuse : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (reuse ? ", still pairs reused" : ", every pair tested"));
      std::vector<std::string> log;
      World w;
      w.world.SetReuseStillPairs(reuse);
      TriggerBox(w, "Plate", {0, -0.5f, 0}, {10, 1, 10});
      GameObject* walker = Walker(w, {-3, 0.9f + c.gap, 0}, log);
      for (int step = 0; step < 300; ++step) {
        // Walks for a while, stands for a while (a still pair), walks on.
        float x = -3.0f + 0.02f * static_cast<float>(step < 100 ? step : step < 150 ? 100 : step - 50);
        walker->GetTransform().SetPositionAndRotation({x, 0.9f + c.gap, 0.3f * std::sin(0.05f * static_cast<float>(step))},
                                                      Quaternion::Euler(0, 3.0f * static_cast<float>(step), 0));
        w.Step();
      }
      std::vector<std::string> expected;
      if (c.overlaps) expected.push_back("1 enter Plate");
      EXPECT_EQ(log, expected);
    }
  }
}

}  // namespace
