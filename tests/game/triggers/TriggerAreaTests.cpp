// Trigger areas with real trigger contacts: kinematic bodies moved in and out
// of a trigger box, the area's modules selected by its mask.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderSettings.h"
#include "game/GameTypes.h"
#include "game/mechanics/triggers/FogSetting.h"
#include "game/mechanics/triggers/TriggerArea.h"

using Game::InfoStruct::TriggerAreaInformation;
using Game::TriggerArea::TriggerArea;
using Game::TriggerArea::Instruction::FinishInstruction;
using namespace Game::TriggerArea::Modules;
using Objects = EnableGameObjectsModule;

namespace {

// The runtime must stay the first member, because the physics reference is taken from it and the
// objects the helpers create live in it.
struct Areas : testing::Test {
  Engine::Runtime runtime;
  Engine::PhysicsWorld& physics = Engine::PhysicsWorld::Of(runtime);
  Engine::LogCapture log;

  Areas() { Game::RegisterAllTypes(); }

  // A trigger area 2 x 2 x 2 at (x, 0, 0) with `mask`; live after Settle().
  TriggerArea* Area(TriggerAreaFunctional mask, float x = 0) {
    Engine::GameObject* go = Engine::GameObject::Create("Area");
    go->GetTransform().SetPosition({x, 0, 0});
    auto* box = go->AddComponent<Engine::BoxCollider>();
    box->isTrigger = true;
    box->size = {2, 2, 2};
    // The area picks its modules on its first frame, not when the component is added. Tests can
    // therefore still fill in module fields after this helper returns, as long as they do so
    // before Settle.
    auto* area = go->AddComponent<TriggerArea>();
    area->allTriggerAreaModules.Functional = mask;
    return area;
  }
  // A kinematic capsule with `tag`, 5 units behind the areas.
  Engine::GameObject* Body(const std::string& name, const std::string& tag) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->SetTag(tag);
    // The box reaches 1 unit from its centre along z, so a body at z = 5 starts well clear of it
    // and its first contact is a move made by the test.
    go->GetTransform().SetPosition({0, 0, 5});
    go->AddComponent<Engine::CapsuleCollider>();
    go->AddComponent<Engine::Rigidbody>()->SetKinematic(true);
    return go;
  }
  Engine::ParticleEffect* Effect(const std::string& name) {
    // Made while inactive, so it does not start on activation.
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->SetActive(false);
    auto* fx = go->AddComponent<Engine::ParticleEffect>();
    fx->playOnActivation = false;
    go->SetActive(true);
    return fx;
  }
  // Tests pass the state opposite to the one they expect, so that a change by the area can be
  // seen.
  Engine::GameObject* Prop(const std::string& name, bool active) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->SetActive(active);
    return go;
  }
  void Settle() { runtime.RunFrames(2, 1.0f / 60); }
  // A position set here reaches the area as an enter or exit only once physics has stepped, hence
  // the three frames. With x at an area's centre, z = 0 is inside its box and z = 5 is outside.
  void MoveTo(Engine::GameObject* body, float x, float z) {
    body->GetTransform().SetPosition({x, 0, z});
    runtime.RunFrames(3, 1.0f / 60);
  }
};

// The expected lists follow a fixed order of the modules, not the order in which flags are
// written. ChangeCamera | SetPlayerFinishState still gives finish before camera. The order matters
// because the modules' information is folded from first to last.
TEST(TriggerAreaModules, TheMaskSelectsTheModulesInCandidateOrder) {
  AllTriggerAreaModules m;
  BaseTriggerAreaModule* particles = &m.playParticlesModule;
  BaseTriggerAreaModule* finish = &m.finishStateModule;
  BaseTriggerAreaModule* speed = &m.acceleratePlayerModule;
  BaseTriggerAreaModule* camera = &m.changeCameraModule;
  BaseTriggerAreaModule* objects = &m.enableGameObjectsModule;
  struct Case {
    TriggerAreaFunctional mask;
    std::vector<BaseTriggerAreaModule*> selected;
  };
  const std::vector<Case> cases = {
      {TriggerAreaFunctional::None, {}},
      {TriggerAreaFunctional::All, {particles, finish, speed, camera, objects}},
      {TriggerAreaFunctional::EnableGameObjects | TriggerAreaFunctional::PlayParticles, {particles, objects}},
      {TriggerAreaFunctional::AcceleratePlayer, {speed}},
      {TriggerAreaFunctional::ChangeCamera | TriggerAreaFunctional::SetPlayerFinishState, {finish, camera}},
      {static_cast<TriggerAreaFunctional>(32), {}},  // a bit no module claims
  };
  for (const Case& c : cases) {
    m.Functional = c.mask;
    EXPECT_EQ(m.GetSelectedModules(), c.selected) << "mask " << static_cast<int>(c.mask);
    // One object serves all cases, so Init has to rebuild the active list from the current mask.
    // If it added to the old list, the case after All would still hold five modules instead of
    // two.
    m.Init();
    EXPECT_EQ(m.AllActiveModules(), c.selected) << "mask " << static_cast<int>(c.mask);
    for (BaseTriggerAreaModule* module : c.selected) EXPECT_TRUE(module->IsActive());
  }
}

TEST(TriggerAreaModules, FoldingKeepsTheFirstFactorOtherThanOneAndTheFirstInstruction) {
  // Both are built from the same null arguments, so the pointer comparison below tells which of
  // the two survived.
  auto x = std::make_shared<FinishInstruction>(nullptr, nullptr);
  auto y = std::make_shared<FinishInstruction>(nullptr, nullptr);
  struct Case {
    TriggerAreaInformation a, b;
    float accelerate;
    std::shared_ptr<FinishInstruction> instruction;
  };
  const std::vector<Case> cases = {
      {{}, {}, 1.0f, nullptr},
      {{}, {2.0f, x}, 2.0f, x},
      {{3.0f, nullptr}, {2.0f, y}, 3.0f, y},
      {{1.0f, x}, {0.5f, y}, 0.5f, x},
      {{1.0f + 5e-7f, nullptr}, {2.0f, nullptr}, 2.0f, nullptr},  // within 1e-6 of 1 counts as no change
      {{1.1f, nullptr}, {2.0f, nullptr}, 1.1f, nullptr},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    TriggerAreaInformation sum = cases[i].a + cases[i].b;
    EXPECT_FLOAT_EQ(sum.Accelerate(), cases[i].accelerate) << "case " << i;
    EXPECT_EQ(sum.FinishInstruction(), cases[i].instruction) << "case " << i;
    EXPECT_EQ(sum.IsFinishState(), cases[i].instruction != nullptr) << "case " << i;
  }
  TriggerAreaInformation empty = TriggerAreaInformation::Empty();
  EXPECT_FLOAT_EQ(empty.Accelerate(), 1.0f);
  EXPECT_FALSE(empty.IsFinishState());
}

// The acceleration field is 2.5 in each area, selected or not. A published factor of 1 therefore
// shows that the mask kept the module out, not that its field was at rest.
TEST_F(Areas, TheAreaPublishesTheInformationOfItsSelectedModulesOnItsFirstFrame) {
  using F = TriggerAreaFunctional;
  struct Case {
    F mask;
    float accelerate;
    bool finish;
  };
  const std::vector<Case> cases = {{F::None, 1.0f, false},
                                   {F::AcceleratePlayer, 2.5f, false},
                                   {F::SetPlayerFinishState, 1.0f, true},
                                   {F::All, 2.5f, true},
                                   {F::PlayParticles | F::EnableGameObjects, 1.0f, false}};
  std::vector<TriggerArea*> areas;
  for (size_t i = 0; i < cases.size(); ++i) {
    // Spacing of 10 units keeps the 2-unit boxes apart.
    TriggerArea* area = Area(cases[i].mask, 10.0f * static_cast<float>(i));
    area->allTriggerAreaModules.acceleratePlayerModule.accelerate = 2.5f;
    areas.push_back(area);
  }
  EXPECT_FALSE(areas[0]->IsActive()) << "inactive until its first frame";
  Settle();
  for (size_t i = 0; i < cases.size(); ++i) {
    TriggerArea* area = areas[i];
    EXPECT_TRUE(area->IsActive());
    EXPECT_FLOAT_EQ(area->AreaInformation().Accelerate(), cases[i].accelerate) << "case " << i;
    EXPECT_EQ(area->AreaInformation().IsFinishState(), cases[i].finish) << "case " << i;
    // The factor and the instruction are handed out once.
    TriggerAreaInformation again = area->allTriggerAreaModules.GetInformation();
    EXPECT_FLOAT_EQ(again.Accelerate(), 1.0f) << "case " << i;
    EXPECT_FALSE(again.IsFinishState()) << "case " << i;
  }
  // This is the area with all modules, the one with both a factor and an instruction to lose.
  // Deactivating puts its published information back to neutral.
  areas[3]->Deactivate();
  EXPECT_FALSE(areas[3]->IsActive());
  EXPECT_FLOAT_EQ(areas[3]->AreaInformation().Accelerate(), 1.0f);
  EXPECT_FALSE(areas[3]->AreaInformation().IsFinishState());
}

TEST_F(Areas, OnlyAColliderTaggedPlayerEntersAndLeavesAnActiveArea) {
  TriggerArea* area = Area(TriggerAreaFunctional::PlayParticles | TriggerAreaFunctional::EnableGameObjects);
  Engine::ParticleEffect* burst = Effect("Burst");
  Engine::GameObject* banner = Prop("Banner", false);
  area->allTriggerAreaModules.playParticlesModule.OnEnterPS = {burst};
  auto& objects = area->allTriggerAreaModules.enableGameObjectsModule;
  objects.eventAction = Objects::Event::OnTriggerExit;
  objects.gameObjects = {banner};
  int entries = 0;
  // Starts as true so that the later check for false also proves that the handler ran and
  // overwrote it.
  bool playedBeforeRaise = true;
  area->OnEnterTrigger.Subscribe([&] {
    ++entries;
    playedBeforeRaise = burst->IsPlaying();
  });
  // The two bodies are built alike and make the same moves, so the tag alone accounts for the
  // different outcome.
  Engine::GameObject* stranger = Body("Stranger", "Untagged");
  Engine::GameObject* thief = Body("Thief", "Player");
  Settle();

  MoveTo(stranger, 0, 0);
  MoveTo(stranger, 0, 5);
  EXPECT_EQ(entries, 0);
  EXPECT_FALSE(burst->IsPlaying());
  EXPECT_FALSE(banner->ActiveSelf());

  MoveTo(thief, 0, 0);
  EXPECT_EQ(entries, 1);
  EXPECT_FALSE(playedBeforeRaise) << "OnEnterTrigger comes before the modules react";
  EXPECT_TRUE(burst->IsPlaying());
  EXPECT_FALSE(banner->ActiveSelf()) << "this list changes on exit";
  MoveTo(thief, 0, 5);
  EXPECT_TRUE(banner->ActiveSelf());

  // A deactivated area raises nothing.
  area->Deactivate();
  // The thief was outside, so this is a real entry; an area still active would raise the count to
  // 2.
  MoveTo(thief, 0, 0);
  EXPECT_EQ(entries, 1);
}

TEST_F(Areas, ParticlesPlayOnTheFirstEntryOnlyAndAbsentEffectsAreSkipped) {
  TriggerArea* area = Area(TriggerAreaFunctional::PlayParticles);
  Engine::ParticleEffect* left = Effect("Left");
  Engine::ParticleEffect* right = Effect("Right");
  Engine::ParticleEffect* gone = Effect("Gone");
  // The good effect "Right" stands behind both gaps, the null and the destroyed one. It plays only
  // if the loop goes on past them instead of stopping at the first.
  area->allTriggerAreaModules.playParticlesModule.OnEnterPS = {left, nullptr, gone, right};
  Engine::Destroy(&gone->GetGameObject());
  Engine::GameObject* thief = Body("Thief", "Player");
  Settle();

  MoveTo(thief, 0, 0);
  EXPECT_TRUE(left->IsPlaying());
  EXPECT_TRUE(right->IsPlaying());
  EXPECT_FALSE(area->allTriggerAreaModules.playParticlesModule.IsActive());
  // Both are stopped by hand first, so if they play after the next entry, that entry started them.
  left->Stop(true);
  right->Stop(true);
  MoveTo(thief, 0, 5);
  MoveTo(thief, 0, 0);
  EXPECT_FALSE(left->IsPlaying()) << "a second entry plays nothing";
  EXPECT_FALSE(right->IsPlaying());
}

// The four cases pair both actions with both events. In the case Enable on exit, the props start
// off, are still off while the thief is inside, and are on once it has left. The thief is shared,
// and each area has its own x, so earlier areas see no further contacts.
TEST_F(Areas, ObjectListsChangeOnceOnTheirEventOnly) {
  struct Case {
    Objects::GameObjectAction action;
    Objects::Event event;
  };
  const std::vector<Case> cases = {{Objects::GameObjectAction::Enable, Objects::Event::OnTriggerEnter},
                                   {Objects::GameObjectAction::Disable, Objects::Event::OnTriggerEnter},
                                   {Objects::GameObjectAction::Enable, Objects::Event::OnTriggerExit},
                                   {Objects::GameObjectAction::Disable, Objects::Event::OnTriggerExit}};
  Engine::GameObject* thief = Body("Thief", "Player");
  for (size_t i = 0; i < cases.size(); ++i) {
    const bool enable = cases[i].action == Objects::GameObjectAction::Enable;
    const bool onEnter = cases[i].event == Objects::Event::OnTriggerEnter;
    const float x = 10.0f * static_cast<float>(i);
    TriggerArea* area = Area(TriggerAreaFunctional::EnableGameObjects, x);
    // Props start in the state the action would take them out of; otherwise a module that did
    // nothing would pass.
    std::vector<Engine::GameObject*> props = {Prop("A", !enable), Prop("B", !enable)};
    auto& module = area->allTriggerAreaModules.enableGameObjectsModule;
    module.objectAction = cases[i].action;
    module.eventAction = cases[i].event;
    module.gameObjects = {props[0], props[1]};
    Settle();

    MoveTo(thief, x, 0);
    for (Engine::GameObject* p : props) EXPECT_EQ(p->ActiveSelf(), onEnter ? enable : !enable) << "case " << i;
    MoveTo(thief, x, 5);
    for (Engine::GameObject* p : props) EXPECT_EQ(p->ActiveSelf(), enable) << "case " << i;
    // Once: undone by hand, a second pass leaves them alone.
    for (Engine::GameObject* p : props) p->SetActive(!enable);
    MoveTo(thief, x, 0);
    MoveTo(thief, x, 5);
    for (Engine::GameObject* p : props) EXPECT_EQ(p->ActiveSelf(), !enable) << "case " << i;
  }
  EXPECT_FALSE(log.Contains("missing"));
}

TEST_F(Areas, AnObjectListWithAGapChangesTheRestAndSaysWhere) {
  TriggerArea* area = Area(TriggerAreaFunctional::EnableGameObjects);
  Engine::GameObject* prop = Prop("Prop", true);
  auto& module = area->allTriggerAreaModules.enableGameObjectsModule;
  module.objectAction = Objects::GameObjectAction::Disable;
  // The gap comes first and the real prop second, so the prop changes only if the list is worked
  // through after the gap has been logged. eventAction is left at its default, and the change on
  // entry shows that this default is OnTriggerEnter.
  module.gameObjects = {nullptr, prop};
  Engine::GameObject* thief = Body("Thief", "Player");
  Settle();
  MoveTo(thief, 0, 0);
  EXPECT_FALSE(prop->ActiveSelf());
  EXPECT_TRUE(log.Contains("gameObjects[0] is missing"));
}

// Order of the members matters: module refers into the component that area points to, so area must
// be set first. For the same reason module must not be used once the area has been destroyed.
struct FinishArea : Areas {
  TriggerArea* area = Area(TriggerAreaFunctional::SetPlayerFinishState);
  FinishStateModule& module = area->allTriggerAreaModules.finishStateModule;
  Engine::GameObject* girl = Engine::GameObject::Create("Girl");
  Engine::GameObject* winEffect = Prop("WinPS", false);
  Engine::Animator* fan = Engine::GameObject::Create("Fan")->AddComponent<Engine::Animator>();

  FinishArea() {
    auto controller = std::make_shared<Engine::AnimatorController>();
    // These are the two trigger names that the finish module sets on the crowd; the tests read
    // them back right after the link call, without running a frame.
    controller->parameters = {{"win", Engine::AnimatorParameterType::Trigger},
                              {"loose", Engine::AnimatorParameterType::Trigger}};
    controller->states = {{"Idle", {}, 1}};
    fan->controller = Engine::AssetRef<Engine::AnimatorController>(controller);
    module.finishGirlPosition = &girl->GetTransform();
    // The null entry stands for an absent spectator, which has to be skipped whatever the outcome.
    module.crowdAnimators = {fan, nullptr};
    module.winPS = winEffect;
    // The first frame creates and publishes the instruction, so the module's fields have to be
    // filled before this call. The boy's position is left unset and comes out as null.
    Settle();
  }
};

TEST_F(FinishArea, TheLinkCompletesTheInstructionOnceAndTheCrowdCheers) {
  std::shared_ptr<FinishInstruction> instruction = area->AreaInformation().FinishInstruction();
  ASSERT_NE(instruction, nullptr);
  EXPECT_EQ(instruction->FinishGirlPosition(), &girl->GetTransform());
  EXPECT_EQ(instruction->FinishBoyPosition(), nullptr);
  std::vector<bool> outcomes;
  instruction->OnComplete.Subscribe([&](bool win) { outcomes.push_back(win); });

  // The whole chain runs inside this call: the link completes the instruction, which raises
  // OnComplete and reaches the module, which sets the crowd's trigger and shows the effect. No
  // frames are needed.
  instruction->LogicLink().SetLinkValue(true);
  EXPECT_EQ(outcomes, std::vector<bool>{true});
  EXPECT_TRUE(fan->IsTriggerSet("win"));
  EXPECT_FALSE(fan->IsTriggerSet("loose"));
  EXPECT_TRUE(winEffect->ActiveSelf());
  EXPECT_EQ(log.Count("<color=#00FF00>Success Link!</color>"), 1u);

  // The opposite value makes a repeat visible: a second completion would add false to the outcomes
  // and hide the effect.
  instruction->LogicLink().SetLinkValue(false);
  EXPECT_EQ(outcomes, std::vector<bool>{true}) << "a link fires once";
  EXPECT_TRUE(winEffect->ActiveSelf());
  EXPECT_EQ(log.Count("<color=#00FF00>Fail Link!</color>"), 1u) << "the call is still logged";
}

TEST_F(FinishArea, AFailedLinkTellsTheCrowdAndHidesTheWinEffect) {
  // Switched on beforehand, since the effect starts hidden and hiding it again would show nothing.
  winEffect->SetActive(true);
  std::shared_ptr<FinishInstruction> instruction = area->AreaInformation().FinishInstruction();
  ASSERT_NE(instruction, nullptr);
  std::vector<bool> outcomes;
  instruction->OnComplete.Subscribe([&](bool win) { outcomes.push_back(win); });
  instruction->LogicLink().SetLinkValue(false);
  EXPECT_EQ(outcomes, std::vector<bool>{false});
  EXPECT_TRUE(fan->IsTriggerSet("loose"));
  EXPECT_FALSE(winEffect->ActiveSelf());

  // An instruction that outlives its area no longer reaches the crowd.
  module.OnInit();
  std::shared_ptr<FinishInstruction> kept = module.GetModuleInfo().FinishInstruction();
  ASSERT_NE(kept, nullptr);
  // The shared pointer keeps the instruction alive past its area. The frames let the destruction
  // take effect before the link fires. The "win" trigger has not been set in this test, so finding
  // it unset means that the crowd was not reached.
  Engine::Destroy(&area->GetGameObject());
  Settle();
  kept->LogicLink().SetLinkValue(true);
  EXPECT_FALSE(fan->IsTriggerSet("win"));
}

TEST_F(Areas, TheCameraStepRunsAfterItsDelayUntilThePlayerFirstLeaves) {
  TriggerArea* area = Area(TriggerAreaFunctional::ChangeCamera);
  ChangeCameraModule& camera = area->allTriggerAreaModules.changeCameraModule;
  camera.activateDelay = 0.5f;
  Engine::GameObject* thief = Body("Thief", "Player");
  Settle();
  // The move itself runs 3 frames, about 0.05 s, so the 0.5 s delay is still pending. The 40
  // frames after it add about 0.67 s and carry it past the delay.
  MoveTo(thief, 0, 0);
  EXPECT_EQ(camera.EnterSteps(), 0) << "not before the delay";
  runtime.RunFrames(40, 1.0f / 60);
  EXPECT_EQ(camera.EnterSteps(), 1);
  MoveTo(thief, 0, 5);
  EXPECT_FALSE(camera.IsActive());
  // The module went inactive on the exit. The same wait as before, long enough for a second step,
  // leaves the count at 1.
  MoveTo(thief, 0, 0);
  runtime.RunFrames(40, 1.0f / 60);
  EXPECT_EQ(camera.EnterSteps(), 1) << "an entry after the first exit schedules nothing";
}

// The settings are read back without running a frame, so ApplySettings has to write them during
// the call. It takes no target and finds the render settings through the current runtime, which
// must exist first.
TEST(FogSettingTest, ApplyingWritesAllFiveIntoTheRenderSettings) {
  Engine::Runtime runtime;
  Game::Setting::FogSetting fog;
  fog.fogColor = Engine::Color(0.2f, 0.3f, 0.4f);
  fog.fogMode = Engine::FogMode::ExponentialSquared;
  fog.fogDensity = 0.05f;
  fog.fogStart = 3.0f;
  fog.fogEnd = 40.0f;
  fog.ApplySettings();
  const Engine::RenderSettings& look = runtime.Get<Engine::RenderSettings>();
  EXPECT_FLOAT_EQ(look.fogColor.g, 0.3f);
  EXPECT_FLOAT_EQ(look.fogColor.b, 0.4f);
  EXPECT_EQ(look.fogMode, Engine::FogMode::ExponentialSquared);
  EXPECT_FLOAT_EQ(look.fogDensity, 0.05f);
  EXPECT_FLOAT_EQ(look.fogStart, 3.0f);
  EXPECT_FLOAT_EQ(look.fogEnd, 40.0f);
  // A fresh object defaults to Linear, so the ExponentialSquared read above came from the value
  // set here and not from a default.
  EXPECT_EQ(Game::Setting::FogSetting().fogMode, Engine::FogMode::Linear);
}

}  // namespace
