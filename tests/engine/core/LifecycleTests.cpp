/*
 * Fixes the order and timing of the hooks that components receive, from creation through frames,
 * physics steps and pauses to destruction. Probe components write label:hook lines into the
 * fixture's journal, and the tests step a runtime by hand and then examine counts, positions or
 * the full list. Many tests clear the journal midway so that earlier hooks do not blur the part
 * being checked. Other tests cover draw-list filling, state kept per runtime, and references to
 * destroyed objects.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

using namespace Engine;
using Test::Journal;
using Test::Probe;

namespace {

class Lifecycle : public testing::Test {
 protected:
  // The leading colons are required: inside a class derived from testing::Test, the bare name Test
  // means that base class and not the namespace holding the probe.
  void SetUp() override { ::Test::g_journal = &journal; }
  // The journal is declared after the runtime and is therefore destroyed first. The runtime then
  // destroys the remaining objects, whose hooks would write through a dangling pointer if it were
  // not cleared here; a probe skips logging when the pointer is null.
  void TearDown() override { ::Test::g_journal = nullptr; }

  Probe* AddProbe(GameObject* go, const std::string& label) {
    Probe* p = go->AddComponent<Probe>();
    p->label = label;
    return p;
  }
  std::vector<std::string> Only(const std::string& hook) const {
    std::vector<std::string> out;
    for (auto& l : journal.lines)
      if (l.size() > hook.size() && l.compare(l.size() - hook.size(), hook.size(), hook) == 0) out.push_back(l);
    return out;
  }

  Runtime runtime;
  Journal journal;
};

// A template built in a holder scene never receives hooks; instantiating it runs
// creation then enable hooks per active object, parents before children.
TEST_F(Lifecycle, InstantiateRunsCreationThenEnablePerObjectParentsFirst) {
  Scene holder("templates");
  GameObject* root = GameObject::CreateIn(holder, "Root");
  root->AddComponent<Probe>()->label = "rootA";
  root->AddComponent<Probe>()->label = "rootB";
  GameObject* child = GameObject::CreateIn(holder, "Child", &root->GetTransform());
  child->AddComponent<Probe>()->label = "child";
  GameObject* hidden = GameObject::CreateIn(holder, "Hidden", &root->GetTransform());
  hidden->AddComponent<Probe>()->label = "hidden";
  hidden->SetActive(false);
  GameObject* offChild = GameObject::CreateIn(holder, "Off", &root->GetTransform());
  offChild->AddComponent<Probe>()->label = "off";
  offChild->GetComponent<Probe>()->SetEnabled(false);
  EXPECT_TRUE(journal.lines.empty());

  GameObject* copy = Instantiate(*root);
  // Hooks are grouped by object, so both creation hooks of Root come before its two enable hooks,
  // and Child follows. Off is an active object with a disabled probe, so it gets creation only,
  // and Hidden is inactive and gets neither.
  std::vector<std::string> expected = {"rootA:create", "rootB:create", "rootA:enable", "rootB:enable",
                                       "child:create", "child:enable", "off:create"};
  EXPECT_EQ(journal.lines, expected);

  // The inactive object gets its creation hook when first activated.
  journal.lines.clear();
  copy->GetTransform().Find("Hidden")->GetGameObject().SetActive(true);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"hidden:create", "hidden:enable"}));
}

TEST_F(Lifecycle, FirstFrameHookPrecedesFrameHookAndRunsOnce) {
  GameObject* go = GameObject::Create("A");
  AddProbe(go, "a");
  runtime.Step(1.0f / 60);
  runtime.Step(1.0f / 60);
  EXPECT_EQ(journal.Count("a:first"), 1u);
  EXPECT_LT(journal.IndexOf("a:first"), journal.IndexOf("a:frame"));
  EXPECT_EQ(journal.Count("a:frame"), 2u);
}

TEST_F(Lifecycle, DisabledComponentGetsNoFirstFrameUntilEnabled) {
  GameObject* go = GameObject::Create("A");
  Probe* p = AddProbe(go, "a");
  p->SetEnabled(false);
  runtime.RunFrames(2);
  EXPECT_EQ(journal.Count("a:first"), 0u);
  EXPECT_EQ(journal.Count("a:frame"), 0u);
  p->SetEnabled(true);
  runtime.Step(1.0f / 60);
  EXPECT_EQ(journal.Count("a:first"), 1u);
  EXPECT_EQ(journal.Count("a:frame"), 1u);
}

TEST_F(Lifecycle, LateHooksRunAfterEveryFrameHook) {
  AddProbe(GameObject::Create("A"), "a");
  AddProbe(GameObject::Create("B"), "b");
  runtime.Step(1.0f / 60);
  // With a single step each probe logs each of these hooks once, so the first index found is the
  // only one.
  int lastFrame = std::max(journal.IndexOf("a:frame"), journal.IndexOf("b:frame"));
  int firstLate = std::min(journal.IndexOf("a:late"), journal.IndexOf("b:late"));
  EXPECT_LT(lastFrame, firstLate);
}

TEST_F(Lifecycle, PhysicsStepsFollowFixedStepAccumulation) {
  AddProbe(GameObject::Create("A"), "a");
  struct Case {
    float dt;
    int frames;
    size_t steps;
  } cases[] = {
      {1.0f / 60, 60, 50},  // 1 s of frames: 50 steps of 0.02 s
      {0.05f, 2, 5},        // 2.5 steps per frame: the remainder carries over
      {0.01f, 3, 1},
  };
  for (const Case& c : cases) {
    // A new runtime becomes the current one, so P is created in it and every case starts with no
    // leftover physics time. The fixture's own runtime is not stepped in this test.
    Runtime rt;
    GameObject* go = GameObject::Create("P");
    go->AddComponent<Probe>()->label = "p";
    // Removes the lines logged while P was set up, and those left by the previous case, so the
    // count below covers this case alone.
    journal.lines.clear();
    rt.RunFrames(c.frames, c.dt);
    EXPECT_EQ(journal.Count("p:physics"), c.steps) << "dt " << c.dt << " x " << c.frames;
  }
}

TEST_F(Lifecycle, TimeScaleZeroRunsNoPhysicsStep) {
  AddProbe(GameObject::Create("A"), "a");
  runtime.GetTime().timeScale = 0;
  runtime.RunFrames(10);
  EXPECT_EQ(journal.Count("a:physics"), 0u);
  // Frame hooks do not depend on scaled time: all 10 still run while physics stands still.
  EXPECT_EQ(journal.Count("a:frame"), 10u);
}

TEST_F(Lifecycle, FrameTimeIsCappedAndReadsFixedStepDuringPhysics) {
  struct Reader : Component {
    // Starting at -1 makes a hook that never ran distinguishable from one that read a time of
    // zero.
    float inPhysics = -1, inFrame = -1;
    void OnPhysicsStep() override { inPhysics = Time::DeltaTime(); }
    void OnFrame() override { inFrame = Time::DeltaTime(); }
  };
  auto* r = GameObject::Create("R")->AddComponent<Reader>();
  // The 2 s step is cut to 0.333 s for the frame hook, while the physics hook reads the fixed 0.02
  // s, so DeltaTime depends on which phase asks.
  runtime.Step(2.0f);
  EXPECT_FLOAT_EQ(r->inPhysics, 0.02f);
  EXPECT_FLOAT_EQ(r->inFrame, 0.333f);
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
  struct Killer : Component {
    GameObject* victim = nullptr;
    bool victimAliveAfterDestroy = false;
    void OnFrame() override {
      if (!victim) return;
      Destroy(victim);
      // Reading the victim's id straight after Destroy works because the object is only marked at
      // this point and removed at the end of the frame.
      victimAliveAfterDestroy = Object::IsAlive(victim->Id());
      // Cleared so that later frames neither destroy the victim twice nor follow a pointer to a
      // removed object.
      victim = nullptr;
    }
  };
  GameObject* victim = GameObject::Create("Victim");
  AddProbe(victim, "v");
  GameObject* child = GameObject::Create("Child", &victim->GetTransform());
  AddProbe(child, "c");
  Ref<Probe> childProbe = child->GetComponent<Probe>();
  auto* killer = GameObject::Create("Killer")->AddComponent<Killer>();
  runtime.Step(1.0f / 60);  // first frame: starts
  killer->victim = victim;
  journal.lines.clear();
  runtime.Step(1.0f / 60);
  EXPECT_TRUE(killer->victimAliveAfterDestroy);
  // Still alive this frame: it gets its late hook, then disable and destroy.
  EXPECT_LT(journal.IndexOf("v:late"), journal.IndexOf("v:disable"));
  EXPECT_LT(journal.IndexOf("v:disable"), journal.IndexOf("v:destroy"));
  // The child was never passed to Destroy; it goes with its parent, and its destroy hook runs
  // exactly once.
  EXPECT_EQ(journal.Count("c:destroy"), 1u);
  EXPECT_FALSE(childProbe);
  EXPECT_EQ(runtime.GetScene().Find("Victim"), nullptr);
}

TEST_F(Lifecycle, DestroyAfterDelayWaitsScaledSeconds) {
  GameObject* go = GameObject::Create("Timed");
  Ref<GameObject> ref = go;
  runtime.Destroy(go, 0.5f);
  // At 1/60 s per frame the 0.5 s delay is 30 frames. The test looks after 29 and after 31, so
  // rounding in the summed time at frame 30 cannot change the result.
  runtime.RunFrames(29);
  EXPECT_TRUE(ref);
  runtime.RunFrames(2);
  EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
  GameObject* go = GameObject::Create("A");
  Probe* p = AddProbe(go, "a");
  Ref<Probe> ref = p;
  runtime.Step(1.0f / 60);
  Destroy(p);
  runtime.Step(1.0f / 60);
  EXPECT_FALSE(ref);
  EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
  EXPECT_EQ(journal.Count("a:destroy"), 1u);
}

TEST_F(Lifecycle, DeactivationCallsDisableOnTheSubtreeAndReactivationEnables) {
  GameObject* parent = GameObject::Create("P");
  AddProbe(parent, "p");
  GameObject* child = GameObject::Create("C", &parent->GetTransform());
  AddProbe(child, "c");
  runtime.Step(1.0f / 60);
  journal.lines.clear();
  parent->SetActive(false);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"p:disable", "c:disable"}));
  // The child's own flag stays true while its parent is off, which is why reactivating the parent
  // alone brings the child back.
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(child->ActiveSelf());
  runtime.Step(1.0f / 60);
  EXPECT_EQ(journal.Count("c:frame"), 0u);
  journal.lines.clear();
  parent->SetActive(true);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"p:enable", "c:enable"}));
}

TEST_F(Lifecycle, PauseEventsReachPauseHooksInTheInputPhase) {
  AddProbe(GameObject::Create("A"), "a");
  runtime.Step(1.0f / 60);
  runtime.InjectAppPause(true);
  // Injecting a pause only queues it; the hook runs in the next step, ahead of that step's frame
  // hooks.
  EXPECT_EQ(journal.Count("a:pause"), 0u);
  journal.lines.clear();
  runtime.Step(1.0f / 60);
  EXPECT_LT(journal.IndexOf("a:pause"), journal.IndexOf("a:frame"));
  runtime.InjectAppPause(false);
  runtime.Step(1.0f / 60);
  EXPECT_EQ(journal.Count("a:resume"), 1u);
}

// Draw lists are filled in every frame unless a test says which frames are
// drawn; a skipped frame can still be filled once afterwards.
TEST_F(Lifecycle, DrawListsRunInTheFramesThatWantThemAndAtMostOncePerFrame) {
  std::vector<uint64_t> filled;
  runtime.AtPoint(FramePoint::DrawLists, [&](float) { filled.push_back(runtime.FrameCount()); });
  runtime.AtPoint(FramePoint::Render, [&](float) { journal.Add("render"); });
  runtime.RunFrames(2);
  EXPECT_EQ(filled, (std::vector<uint64_t>{1, 2}));

  // The function is asked again for each frame. Of frames 3, 4 and 5 only 4 qualifies, while
  // Render runs in all of them and reaches 2 + 3 = 5.
  runtime.SetDrawListsWanted([&] { return runtime.FrameCount() == 4; });
  runtime.RunFrames(3);
  EXPECT_EQ(filled, (std::vector<uint64_t>{1, 2, 4}));
  EXPECT_EQ(journal.Count("render"), 5u);  // the backend's point still runs

  runtime.FillDrawLists();  // frame 5 skipped them: filled now, once
  runtime.FillDrawLists();
  EXPECT_EQ(filled, (std::vector<uint64_t>{1, 2, 4, 5}));
  // Frame 6 is not wanted either, so the step leaves its lists unfilled and the explicit call
  // below adds the 6.
  runtime.Step(1.0f / 60);
  runtime.FillDrawLists();
  EXPECT_EQ(filled, (std::vector<uint64_t>{1, 2, 4, 5, 6}));

  // An empty function brings back filling in each frame, so frame 7 is filled by the step itself.
  runtime.SetDrawListsWanted({});
  runtime.Step(1.0f / 60);
  runtime.FillDrawLists();  // this frame filled them already
  EXPECT_EQ(filled, (std::vector<uint64_t>{1, 2, 4, 5, 6, 7}));
}

TEST_F(Lifecycle, TearingDownTheRuntimeDestroysEverythingWithHooks) {
  // Taken before the inner runtime exists, so objects of the fixture's runtime count on both sides
  // and only something left over by the inner one could change the number.
  size_t before = Object::LiveCount();
  {
    Runtime rt;
    AddProbe(GameObject::Create("A"), "a");
    rt.Step(1.0f / 60);
  }
  EXPECT_EQ(journal.Count("a:destroy"), 1u);
  EXPECT_EQ(Object::LiveCount(), before);
}

TEST_F(Lifecycle, PerRuntimeStateStartsFreshInEachRuntime) {
  struct Statics {
    int loads = 0;
  };
  PerRuntime<Statics>().loads = 3;
  {
    // PerRuntime looks up the state of the current runtime, which is this one until the block
    // ends; then the fixture's runtime is current again and its 3 reappears.
    Runtime other;
    EXPECT_EQ(PerRuntime<Statics>().loads, 0);
  }
  EXPECT_EQ(PerRuntime<Statics>().loads, 3);
}

TEST_F(Lifecycle, StaleReferencesReadNull) {
  GameObject* go = GameObject::Create("A");
  Probe* p = AddProbe(go, "a");
  // One reference each to the object, a component through its base type, and the transform, since
  // destroying the object must empty all three.
  Ref<GameObject> goRef = go;
  Ref<Component> compRef = p;
  Ref<Transform> trRef = &go->GetTransform();
  Destroy(go);
  EXPECT_TRUE(goRef);  // deferred
  runtime.Step(1.0f / 60);
  EXPECT_FALSE(goRef);
  EXPECT_FALSE(compRef);
  EXPECT_FALSE(trRef);
  // A new object reusing the slot is not reached through the old reference.
  GameObject* fresh = GameObject::Create("B");
  EXPECT_EQ(goRef.Get(), nullptr);
  EXPECT_NE(fresh, nullptr);
}

}  // namespace
