/*
 * Steps small physics scenes and compares the order and frame of trigger and contact events with
 * what is expected. Recorder components write through one file-wide log pointer, which has to be
 * set before a scene steps; the contact test subscribes to collider events and keeps its own log.
 * The table cases each build a fresh scene, run a script that moves, switches or destroys objects
 * between steps, then compare the whole log. Frames count from 1 in each new world, so the number
 * in a line tells which step sent it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace Engine;
using PhysicsTest::World;

namespace {

// Log writes through this without a null check, so it must point at a live vector whenever a
// recorder can receive an event.
std::vector<std::string>* g_log = nullptr;

// Logs every trigger hook it gets as "<frame> <object> <event> <other object>".
class TriggerRecorder : public Component {
 public:
  void OnTriggerEntered(Collider& other) override { Log("enter", other); }
  void OnTriggerStaying(Collider& other) override { Log("stay", other); }
  void OnTriggerExited(Collider& other) override { Log("exit", other); }

 private:
  void Log(const char* what, Collider& other) {
    g_log->push_back(std::to_string(Runtime::Current().FrameCount()) + " " + GetGameObject().Name() + " " + what + " " +
                     other.GetGameObject().Name());
  }
};

// A 2 m trigger box "Zone" at the origin and a 0.5 m box "Mover" placed by the
// script; each has a recorder. What carries a body and what is a trigger is
// the case's choice.
struct TriggerSetup {
  // These defaults are the setup of every case written with {}: a bodyless trigger zone and a
  // solid mover on a kinematic body. A designated initialiser changes the named fields and keeps
  // the rest.
  bool zoneTrigger = true;
  bool zoneBody = false;
  bool moverTrigger = false;
  bool moverBody = true;
  bool moverKinematic = true;
  bool zoneRecorderDisabled = false;
};

// Being a World, it lets the scripts call Step directly. Only one may be alive at a time, because
// the constructor takes over g_log and the destructor clears it.
struct TriggerScene : World {
  std::vector<std::string> log;
  GameObject* zone = nullptr;
  GameObject* mover = nullptr;
  BoxCollider* zoneCollider = nullptr;
  BoxCollider* moverCollider = nullptr;

  explicit TriggerScene(const TriggerSetup& s) {
    g_log = &log;
    zone = Object("Zone");
    zoneCollider = zone->AddComponent<BoxCollider>();
    zoneCollider->size = {2, 2, 2};
    zoneCollider->isTrigger = s.zoneTrigger;
    if (s.zoneBody) zone->AddComponent<Rigidbody>()->SetKinematic(true);
    zone->AddComponent<TriggerRecorder>()->SetEnabled(!s.zoneRecorderDisabled);
    // The zone reaches from -1 to 1 and the mover is 0.25 m to each side, so they overlap while
    // |x| is below 1.25: -5 and 5 are outside, 0 is inside.
    mover = Object("Mover", {-5, 0, 0});
    moverCollider = mover->AddComponent<BoxCollider>();
    moverCollider->size = {0.5f, 0.5f, 0.5f};
    moverCollider->isTrigger = s.moverTrigger;
    if (s.moverBody) {
      Rigidbody* rb = mover->AddComponent<Rigidbody>();
      rb->SetKinematic(s.moverKinematic);
      // Matters when the mover is dynamic: it must stay at the height where the script puts it.
      rb->SetUseGravity(false);
    }
    mover->AddComponent<TriggerRecorder>();
  }
  ~TriggerScene() { g_log = nullptr; }
  void MoveTo(float x) { mover->GetTransform().SetPosition({x, 0, 0}); }
};

struct TriggerCase {
  const char* name;
  TriggerSetup setup;
  std::function<void(TriggerScene&)> script;
  std::vector<std::string> expected;
};

// GoogleTest finds this overload by argument type and prints the case name in failures instead of
// the raw bytes of the struct.
void PrintTo(const TriggerCase& c, std::ostream* os) { *os << c.name; }

// Frame 1: the mover waits outside. Each case then moves it in and out.
const TriggerCase kCases[] = {
    {"EnterStayEveryStepThenExit", {},
     [](TriggerScene& t) {
       // Frame 1 logs nothing. Frame 2 gives enter and stay together, frame 3 stay alone, frame 4
       // exit without a stay, and frame 5 nothing.
       t.Step();
       t.MoveTo(0);
       t.Step(2);
       t.MoveTo(5);
       t.Step(2);
     },
     {"2 Zone enter Mover", "2 Mover enter Zone", "2 Zone stay Mover", "2 Mover stay Zone", "3 Zone stay Mover",
      "3 Mover stay Zone", "4 Zone exit Mover", "4 Mover exit Zone"}},
    {"DisablingAColliderSendsNoExitAndReenablingEntersAfresh", {},
     [](TriggerScene& t) {
       t.MoveTo(0);
       t.Step();
       // Frames 2 and 3 are silent. The mover has not moved when the zone returns, yet frame 4
       // must report a new enter and not just a stay.
       t.zoneCollider->SetEnabled(false);
       t.Step(2);
       t.zoneCollider->SetEnabled(true);
       t.Step();
     },
     {"1 Zone enter Mover", "1 Mover enter Zone", "1 Zone stay Mover", "1 Mover stay Zone", "4 Zone enter Mover",
      "4 Mover enter Zone", "4 Zone stay Mover", "4 Mover stay Zone"}},
    {"DisableAndEnableBetweenTwoStepsStillEntersAfresh", {},
     [](TriggerScene& t) {
       t.MoveTo(0);
       t.Step();
       // No step sees the collider off, so comparing overlaps from step to step would find nothing
       // changed and send only a stay. The switch itself has to end the old pair.
       t.moverCollider->SetEnabled(false);
       t.moverCollider->SetEnabled(true);
       t.Step();
     },
     {"1 Zone enter Mover", "1 Mover enter Zone", "1 Zone stay Mover", "1 Mover stay Zone", "2 Zone enter Mover",
      "2 Mover enter Zone", "2 Zone stay Mover", "2 Mover stay Zone"}},
    {"DeactivatingAnObjectSendsNoExitAndReactivatingEnters", {},
     [](TriggerScene& t) {
       t.MoveTo(0);
       t.Step();
       t.mover->SetActive(false);
       t.Step();
       t.mover->SetActive(true);
       t.Step();
     },
     {"1 Zone enter Mover", "1 Mover enter Zone", "1 Zone stay Mover", "1 Mover stay Zone", "3 Zone enter Mover",
      "3 Mover enter Zone", "3 Zone stay Mover", "3 Mover stay Zone"}},
    {"DestroyingSendsNoExit", {},
     [](TriggerScene& t) {
       t.MoveTo(0);
       t.Step();
       Destroy(t.mover);  // carried out at the end of frame 2: it still gets frame 2's events
       t.Step(3);
     },
     {"1 Zone enter Mover", "1 Mover enter Zone", "1 Zone stay Mover", "1 Mover stay Zone", "2 Zone stay Mover",
      "2 Mover stay Zone"}},
    {"DisabledComponentsStillReceive", {.zoneRecorderDisabled = true},
     [](TriggerScene& t) {
       // Switching off the recorder does not silence its hooks, while switching off a collider
       // does end the events.
       t.MoveTo(0);
       t.Step();
     },
     {"1 Zone enter Mover", "1 Mover enter Zone", "1 Zone stay Mover", "1 Mover stay Zone"}},
    {"NeitherHasABodyNothingFires", {.moverBody = false},
     [](TriggerScene& t) {
       t.MoveTo(0);
       t.Step(2);
       t.MoveTo(5);
       t.Step();
     },
     {}},
    {"NeitherIsATriggerNoTriggerEvents", {.zoneTrigger = false},
     [](TriggerScene& t) {
       t.MoveTo(0);
       t.Step(2);
     },
     {}},
    {"ABodylessTriggerMovingPastAStillBodyFires", {.zoneTrigger = false, .zoneBody = true, .moverTrigger = true, .moverBody = false},
     [](TriggerScene& t) {
       // One position per frame: -3 is outside, -1, 0 and 1 are inside, 3 is outside. Hence enter
       // in frame 2 and exit in frame 5.
       for (float x : {-3.0f, -1.0f, 0.0f, 1.0f, 3.0f}) {
         t.MoveTo(x);
         t.Step();
       }
     },
     {"2 Zone enter Mover", "2 Mover enter Zone", "2 Zone stay Mover", "2 Mover stay Zone", "3 Zone stay Mover",
      "3 Mover stay Zone", "4 Zone stay Mover", "4 Mover stay Zone", "5 Zone exit Mover", "5 Mover exit Zone"}},
    {"ADynamicBodyCountsToo", {.moverKinematic = false},
     [](TriggerScene& t) {
       t.MoveTo(0);
       t.Step();
     },
     {"1 Zone enter Mover", "1 Mover enter Zone", "1 Zone stay Mover", "1 Mover stay Zone"}},
};

class TriggerTiming : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(TriggerTiming, EventsLandAfterTheStepAsTheRulesSay) {
  const TriggerCase& c = GetParam();
  TriggerScene scene(c.setup);
  c.script(scene);
  // Extra, missing or reordered lines all fail. Within a frame the zone's line comes before the
  // mover's, and both enters come before the stays.
  EXPECT_EQ(scene.log, c.expected);
}

// The case name becomes part of the test name, so it must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Physics, TriggerTiming, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

TEST(Triggers, LayersThatDoNotCollideGiveNoEvents) {
  TriggerScene scene(TriggerSetup{});
  scene.zone->SetLayer(3);
  scene.mover->SetLayer(4);
  scene.world.Layers().SetCollides(3, 4, false);
  scene.MoveTo(0);
  scene.Step(2);
  EXPECT_TRUE(scene.log.empty());
  // The boxes already overlap and nobody moves, so the enter in frame 3 shows that a changed layer
  // rule also reaches pairs that stand still.
  scene.world.Layers().SetCollides(3, 4, true);
  scene.Step();
  EXPECT_EQ(scene.log.front(), "3 Zone enter Mover");
}

TEST(Triggers, EventsArriveAfterThePhysicsStepHooksOfTheSameStep) {
  // The order of one step: physics-step hooks, the step, then trigger events.
  struct Stepper : Component {
    void OnPhysicsStep() override { g_log->push_back("step hook"); }
  };
  TriggerScene scene(TriggerSetup{});
  scene.zone->AddComponent<Stepper>();
  scene.MoveTo(0);
  scene.Step();
  ASSERT_GE(scene.log.size(), 2u);
  EXPECT_EQ(scene.log[0], "step hook");
  EXPECT_EQ(scene.log[1], "1 Zone enter Mover");
}

TEST(Contacts, ABoxLandingOnTheFloorEntersStaysAndExitsWhenLifted) {
  World s;
  GameObject* floor = s.Floor();
  Rigidbody* box = s.Box("Box", {0, 1, 0});
  std::vector<std::string> log;
  auto* collider = box->GetGameObject().GetComponent<Collider>();
  collider->CollisionEntered.Subscribe([&](const Collision& c) {
    log.push_back("enter " + c.other->GetGameObject().Name());
    EXPECT_GT(c.normal.y, 0.9f);  // the floor pushes up
    // The box comes down on the floor, so the negative sign shows that the velocity is that of the
    // box relative to the floor.
    EXPECT_LT(c.relativeVelocity.y, -1.0f);
  });
  collider->CollisionExited.Subscribe([&](const Collision& c) { log.push_back("exit " + c.other->GetGameObject().Name()); });
  int stays = 0;
  // Subscribed on the floor's side, where the other collider and body must be those of the box:
  // each side is told about its opposite.
  floor->GetComponent<Collider>()->CollisionStaying.Subscribe([&](const Collision& c) {
    EXPECT_EQ(c.other, collider);
    EXPECT_EQ(c.otherBody, box);
    ++stays;
  });
  s.Step(50);
  EXPECT_EQ(log, std::vector<std::string>{"enter Floor"});
  EXPECT_GT(stays, 10);
  // Ten steps are 0.2 s. Starting at 6 m/s upwards the box is still rising then, so no second
  // landing can add an enter.
  box->AddForce({0, 6, 0}, ForceMode::VelocityChange);
  s.Step(10);
  EXPECT_EQ(log, (std::vector<std::string>{"enter Floor", "exit Floor"}));
}

namespace {

TEST(Triggers, AViewVolumeRidesOnAWalkingTurningWatcher) {
  // A watcher with a kinematic body and a child "View": a trigger box 2 m
  // ahead of it (its centre offset), turned and carried with the watcher.
  std::vector<std::string> log;
  // There is no TriggerScene here to set the pointer. The log is declared before the world, so it
  // is destroyed after it.
  g_log = &log;
  World s;
  GameObject* watcher = s.Object("Watcher");
  watcher->AddComponent<BoxCollider>()->size = {0.5f, 2, 0.5f};
  watcher->AddComponent<Rigidbody>()->SetKinematic(true);
  GameObject* view = s.Object("View");
  view->GetTransform().SetParent(&watcher->GetTransform(), false);
  auto* volume = view->AddComponent<BoxCollider>();
  volume->size = {1, 1, 2};
  // The volume covers z 1 to 3 and x -0.5 to 0.5, which misses the thief at x = 2. Turned by 90
  // degrees it covers x 1 to 3 and holds the thief; with the watcher at z = 3 it covers z 2.5 to
  // 3.5 and misses again.
  volume->center = {0, 0, 2};
  volume->isTrigger = true;
  view->AddComponent<TriggerRecorder>();
  GameObject* thief = s.Object("Thief", {2, 0, 0});
  thief->AddComponent<SphereCollider>()->radius = 0.25f;
  thief->AddComponent<Rigidbody>()->SetUseGravity(false);
  s.Step(2);
  EXPECT_TRUE(log.empty()) << "looking along +z, the thief stands to the side";
  watcher->GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));  // now looking along +x
  s.Step();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "3 View enter Thief");
  log.clear();
  watcher->GetTransform().SetPosition({0, 0, 3});  // walks on: the view leaves the thief behind
  s.Step();
  EXPECT_EQ(log, std::vector<std::string>{"4 View exit Thief"});
  g_log = nullptr;
}

}  // namespace
