// Trigger pairs that did not move keep their last narrow-phase result
// (StillPairs.h). The events must be exactly those of testing every pair in
// every step: one busy scene runs both ways and the logs are compared.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace Engine;
using PhysicsTest::World;

namespace {

std::vector<std::string>* g_log = nullptr;

void Note(const std::string& line) { g_log->push_back(std::to_string(Runtime::Current().FrameCount()) + " " + line); }

class Recorder : public Component {
 public:
  void OnTriggerEntered(Collider& other) override { Note(Self() + " enter " + other.GetGameObject().Name()); }
  void OnTriggerStaying(Collider& other) override { Note(Self() + " stay " + other.GetGameObject().Name()); }
  void OnTriggerExited(Collider& other) override { Note(Self() + " exit " + other.GetGameObject().Name()); }

 private:
  std::string Self() const { return GetGameObject().Name(); }
};

void RecordContacts(Collider& c) {
  const std::string self = c.GetGameObject().Name();
  c.CollisionEntered.Subscribe([self](const Collision& k) { Note(self + " hits " + k.other->GetGameObject().Name()); });
  c.CollisionExited.Subscribe([self](const Collision& k) { Note(self + " leaves " + k.other->GetGameObject().Name()); });
}

GameObject* TriggerBox(World& w, const std::string& name, Vector3 at, Vector3 size) {
  GameObject* go = w.Object(name, at);
  auto* box = go->AddComponent<BoxCollider>();
  box->size = size;
  box->isTrigger = true;
  go->AddComponent<Recorder>();
  return go;
}

// 300 steps of:
//  - "Ball": a dynamic ball dropped through a thin trigger "Slab" onto a
//    floor inside a trigger "Zone", where it comes to rest and sleeps, then
//    is pushed out of the zone;
//  - "Walker": a kinematic capsule (a trigger, like the thief) that walks
//    into "Zone", stands still inside it, then walks out;
//  - "Watcher": a kinematic body whose child trigger "View" turns towards the
//    standing walker and away again;
//  - "Limb": a body whose only collider is off (a shapeless body) standing
//    in "Zone", its collider switched on and off while it stands there;
//  - and "Zone" itself slides away from all that stands in it and back.
std::vector<std::string> RunScene(bool reuse) {
  std::vector<std::string> log;
  g_log = &log;
  {
    World w;
    w.world.SetReuseStillPairs(reuse);
    GameObject* floor = w.Floor();
    RecordContacts(*floor->GetComponent<BoxCollider>());
    TriggerBox(w, "Slab", {0, 3, 0}, {4, 0.2f, 4});
    GameObject* zone = TriggerBox(w, "Zone", {0, 1, 0}, {6, 2, 6});

    Rigidbody* ball = w.Ball("Ball", {0.5f, 5, 0}, 0.4f);
    ball->GetGameObject().AddComponent<Recorder>();
    RecordContacts(*ball->GetGameObject().GetComponent<SphereCollider>());

    GameObject* walker = w.Object("Walker", {-6, 1, -2});
    auto* capsule = walker->AddComponent<CapsuleCollider>();
    capsule->isTrigger = true;
    capsule->radius = 0.35f;
    walker->AddComponent<Rigidbody>()->SetKinematic(true);
    walker->AddComponent<Recorder>();

    GameObject* watcher = w.Object("Watcher", {-2, 1, 2});
    watcher->AddComponent<Rigidbody>()->SetKinematic(true);
    GameObject* view = TriggerBox(w, "View", {}, {1, 1, 5});
    view->GetComponent<BoxCollider>()->center = {0, 0, 2.5f};
    view->GetTransform().SetParent(&watcher->GetTransform(), false);

    GameObject* limb = w.Object("Limb", {2, 1, -2});
    auto* limbBox = limb->AddComponent<BoxCollider>();
    limbBox->size = {0.3f, 0.3f, 0.3f};
    limbBox->SetEnabled(false);
    limb->AddComponent<Rigidbody>()->SetKinematic(true);

    for (int step = 0; step < 300; ++step) {
      if (step < 40) walker->GetTransform().SetPosition({-6 + 0.1f * step, 1, -2});  // in at step 30
      if (step >= 200 && step < 240) walker->GetTransform().SetPosition({-2 - 0.1f * (step - 200), 1, -2});
      if (step == 60) watcher->GetTransform().SetRotation(Quaternion::Euler(0, 180, 0));  // looks at the walker
      if (step == 120) watcher->GetTransform().SetRotation(Quaternion::Identity());
      if (step == 80) limbBox->SetEnabled(true);
      if (step == 100) limbBox->SetEnabled(false);
      if (step == 150) zone->GetTransform().SetPosition({20, 1, 0});  // slides off everything standing in it
      if (step == 170) zone->GetTransform().SetPosition({0, 1, 0});
      if (step == 260) ball->AddForce({8, 0, 0}, ForceMode::VelocityChange);
      w.Step();
      if (step == 250) Note(ball->IsSleeping() ? "Ball sleeps" : "Ball awake");
    }
  }
  g_log = nullptr;
  return log;
}

bool Has(const std::vector<std::string>& log, const std::string& tail) {
  return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.ends_with(tail); });
}

TEST(StillPairs, EventsAreThoseOfTestingEveryPairEveryStep) {
  std::vector<std::string> everyStep = RunScene(false);
  std::vector<std::string> reused = RunScene(true);
  // The scene does what it is for, so the comparison means something.
  for (const char* tail : {"Slab enter Ball", "Slab exit Ball", "Zone enter Ball", "Zone exit Ball", "Ball hits Floor",
                           "Zone enter Walker", "Zone exit Walker", "View enter Walker", "View exit Walker",
                           "Zone enter Limb", "Ball sleeps", "171 Zone enter Walker"})
    EXPECT_TRUE(Has(everyStep, tail)) << tail;
  EXPECT_EQ(reused, everyStep);
}

}  // namespace
