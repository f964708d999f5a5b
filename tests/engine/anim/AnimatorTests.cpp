/*
 * Drives an Animator through a small hand-built state machine and checks which state it is in
 * after fixed steps of 0.1 s. Tests set triggers or floats, step the runtime, then read the state
 * name, because parameters act only when a step evaluates the transitions. The fixture gives each
 * test its own runtime, object and controller. Tests that need another graph change a fresh
 * controller and assign it before the first step.
 */
#include <gtest/gtest.h>

#include "engine/anim/ClipFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"

using namespace Engine;
using AnimTest::MoveClip;

namespace {

// An empty from stands for any state. The 0 is only a filler, as a trigger condition compares no
// number.
AnimatorTransition On(std::string from, std::string to, std::string trigger) {
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.conditions.push_back({std::move(trigger), AnimatorConditionMode::If, 0});
  return t;
}

// Idle -go-> Walk -go-> Run; Walk -stop-> Idle; any state -hit-> Hit;
// Idle -> Walk also when "speed" > 0.5.
std::shared_ptr<AnimatorController> Controller() {
  auto c = std::make_shared<AnimatorController>();
  for (const char* trigger : {"go", "stop", "hit"}) c->parameters.push_back({trigger, AnimatorParameterType::Trigger});
  c->parameters.push_back({"speed", AnimatorParameterType::Float, 0.0f});
  // Only Idle has a clip, so the object moves in that state alone. Tests index this list, so its
  // order matters: Hit is states[3].
  c->states = {{"Idle", AssetRef<AnimationClip>(MoveClip("idle", WrapMode::Loop)), 1},
               {"Walk", {}, 1},
               {"Run", {}, 1},
               {"Hit", {}, 1}};
  // The any-state transition is listed last on purpose: a test relies on it winning over Idle's
  // own "go".
  c->transitions = {On("Idle", "Walk", "go"), On("Walk", "Run", "go"), On("Walk", "Idle", "stop"), On("", "Hit", "hit")};
  AnimatorTransition fast;
  fast.from = "Idle";
  fast.to = "Walk";
  fast.conditions.push_back({"speed", AnimatorConditionMode::Greater, 0.5f});
  c->transitions.push_back(fast);
  return c;
}

// The runtime is declared first so that it exists when the object is created, and it is destroyed
// last.
struct AnimatorFixture {
  Runtime runtime;
  GameObject* go = GameObject::Create("Guard");
  Animator* animator = go->AddComponent<Animator>();
  AnimatorFixture() { animator->controller = AssetRef<AnimatorController>(Controller()); }
  void Step() { runtime.Step(0.1f); }
};

}  // namespace

// One SetTrigger, two steps: if "go" survived the first transition, the second step would move on
// from Walk to Run.
TEST(Animator, ATriggerIsConsumedByExactlyOneTransition) {
  AnimatorFixture f;
  f.animator->SetTrigger("go");
  f.Step();
  EXPECT_EQ(f.animator->CurrentStateName(), "Walk");
  EXPECT_FALSE(f.animator->IsTriggerSet("go"));
  f.Step();
  EXPECT_EQ(f.animator->CurrentStateName(), "Walk");  // Walk -go-> Run found no trigger left
}

// With both triggers set, Idle goes to Walk in one step and back to Idle in the next. A step
// therefore takes one transition at most, even when the new state could leave at once.
TEST(Animator, ATriggerNoTransitionUsesStaysSetUntilOneDoes) {
  AnimatorFixture f;
  f.animator->SetTrigger("stop");  // only Walk leaves on "stop"
  for (int i = 0; i < 3; ++i) f.Step();
  EXPECT_EQ(f.animator->CurrentStateName(), "Idle");
  EXPECT_TRUE(f.animator->IsTriggerSet("stop"));
  f.animator->SetTrigger("go");
  f.Step();
  EXPECT_EQ(f.animator->CurrentStateName(), "Walk");
  f.Step();
  EXPECT_EQ(f.animator->CurrentStateName(), "Idle");
  EXPECT_FALSE(f.animator->IsTriggerSet("stop"));
}

TEST(Animator, ResetTriggerClearsIt) {
  AnimatorFixture f;
  f.animator->SetTrigger("go");
  f.animator->ResetTrigger("go");
  f.Step();
  EXPECT_EQ(f.animator->CurrentStateName(), "Idle");
}

TEST(Animator, AnyStateTransitionsComeFirstAndLeaveOtherTriggersSet) {
  AnimatorFixture f;
  f.animator->SetTrigger("go");
  f.animator->SetTrigger("hit");
  f.Step();
  EXPECT_EQ(f.animator->CurrentStateName(), "Hit");
  EXPECT_TRUE(f.animator->IsTriggerSet("go"));
  f.animator->SetTrigger("hit");
  f.Step();
  EXPECT_EQ(f.animator->CurrentStateName(), "Hit");  // no transition to itself
}

TEST(Animator, FloatConditionsTakeEffectAtTheNextEvaluation) {
  AnimatorFixture f;
  f.animator->SetFloat("speed", 0.4f);
  f.Step();
  EXPECT_EQ(f.animator->CurrentStateName(), "Idle");
  f.animator->SetFloat("speed", 0.6f);
  // Setting the float does not evaluate anything, so the state is still Idle although 0.6 is above
  // the 0.5 threshold.
  EXPECT_EQ(f.animator->CurrentStateName(), "Idle");
  f.Step();
  EXPECT_EQ(f.animator->CurrentStateName(), "Walk");
}

TEST(Animator, UnknownParametersWarnAndChangeNothing) {
  AnimatorFixture f;
  LogCapture log;
  f.animator->SetTrigger("dance");
  // A name of the wrong type counts as unknown. Had this set "go", the step below would have
  // reached Walk.
  f.animator->SetFloat("go", 1.0f);  // a trigger, not a float
  EXPECT_TRUE(log.Contains("no Trigger parameter of that name"));
  EXPECT_TRUE(log.Contains("no Float parameter of that name"));
  f.Step();
  EXPECT_EQ(f.animator->CurrentStateName(), "Idle");
}

TEST(Animator, DisablingKeepsThePoseAndReEnablingResetsToTheDefaultState) {
  AnimatorFixture f;
  f.Step();
  f.Step();
  float idleX = f.go->GetTransform().LocalPosition().x;
  // The idle clip moves x by 1 per 0.1 s step, so two steps give 2.
  EXPECT_NEAR(idleX, 2.0f, 1e-3f);
  f.animator->SetTrigger("go");
  f.Step();
  ASSERT_EQ(f.animator->CurrentStateName(), "Walk");
  f.animator->SetFloat("speed", 3.0f);
  f.animator->SetEnabled(false);
  // A value the clip would not produce: if the disabled animator still wrote the pose, 42 would be
  // lost.
  f.go->GetTransform().SetLocalPosition({42, 0, 0});
  f.Step();
  EXPECT_FLOAT_EQ(f.go->GetTransform().LocalPosition().x, 42.0f);
  f.animator->SetEnabled(true);
  EXPECT_EQ(f.animator->CurrentStateName(), "Idle");
  // Parameters go back to their defaults as well. A speed left at 3.0 would send Idle to Walk on
  // the next step.
  EXPECT_FLOAT_EQ(f.animator->GetFloat("speed"), 0.0f);
  f.Step();
  EXPECT_NEAR(f.go->GetTransform().LocalPosition().x, 1.0f, 1e-3f);  // the idle clip from its start
  // Reactivating the object resets it the same way.
  f.animator->SetTrigger("go");
  f.Step();
  f.go->SetActive(false);
  f.go->SetActive(true);
  EXPECT_EQ(f.animator->CurrentStateName(), "Idle");
}

TEST(Animator, ExitTimeTransitionsWaitForTheClip) {
  AnimatorFixture f;
  auto c = Controller();
  c->states[3].clip = AssetRef<AnimationClip>(MoveClip("hit", WrapMode::Once, 0.5f));
  AnimatorTransition back;
  back.from = "Hit";
  back.to = "Idle";
  // With no conditions, only the clip's progress can fire this. The exit time is a fraction of the
  // clip, so 1.0 means its end at 0.5 s, not one second.
  back.hasExitTime = true;
  back.exitTime = 1.0f;
  c->transitions.push_back(back);
  f.animator->controller = AssetRef<AnimatorController>(c);
  f.animator->SetTrigger("hit");
  f.Step();
  // Four more steps of 0.1 s stay short of the 0.5 s clip's end. The two steps further down leave
  // room for rounding.
  for (int i = 0; i < 4; ++i) f.Step();
  EXPECT_EQ(f.animator->CurrentStateName(), "Hit");
  f.Step();  // the clip reaches its end around here
  f.Step();
  EXPECT_EQ(f.animator->CurrentStateName(), "Idle");
}

TEST(Animator, ATransitionToAMissingStateIsReportedOnceAndSkipped) {
  AnimatorFixture f;
  auto c = Controller();
  // Placed first so that it is tried before the valid Idle to Walk. Skipping it must not use up
  // "go", or Walk would not be reached.
  c->transitions.insert(c->transitions.begin(), On("Idle", "Nowhere", "go"));
  f.animator->controller = AssetRef<AnimatorController>(c);
  LogCapture log;
  f.animator->SetTrigger("go");
  for (int i = 0; i < 3; ++i) f.Step();
  EXPECT_EQ(log.Count("missing state \"Nowhere\""), 1u);
  EXPECT_EQ(f.animator->CurrentStateName(), "Walk");  // the next transition on "go" still works
}

// Names are resolved to indices once; the controller's lists may still be
// edited while it runs (tools, tests), and a transition from a state that
// does not exist never fires.
TEST(Animator, TransitionsAddedToARunningControllerTakeEffect) {
  AnimatorFixture f;
  auto c = Controller();
  f.animator->controller = AssetRef<AnimatorController>(c);
  f.Step();
  // Inserting at the front shifts every existing transition by one, so indices kept from the first
  // step would no longer match. The new "stop" transition is the only way from Idle to Run in one
  // step, and "hit" then shows that the old ones still work.
  c->transitions.insert(c->transitions.begin(), On("Nowhere", "Run", "go"));
  c->transitions.push_back(On("Idle", "Run", "stop"));
  f.animator->SetTrigger("stop");
  f.Step();
  EXPECT_EQ(f.animator->CurrentStateName(), "Run");
  f.animator->SetTrigger("hit");
  f.Step();
  EXPECT_EQ(f.animator->CurrentStateName(), "Hit");
}
