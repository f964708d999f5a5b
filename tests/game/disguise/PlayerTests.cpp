// The thief of the main levels, run by the real mechanic, level, stages and
// picker: a kinematic body moved along a route of trigger volumes (speed zone,
// three stages with a guard, a dog and a camera, the finish). The watchers
// are watchers without their parts (no volumes, search or patrol: they say so
// in the log); the tests raise their events as a watcher would.
// The thief's animator, forms, agent, look-at and bone are observed as
// they stand; a navigation floor lies under the whole route.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DisguiseFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/VirtualCamera.h"
#include "game/mechanics/disguise/MainMechanic.h"
#include "game/mechanics/disguise/MainMechanicCanvas.h"
#include "game/mechanics/disguise/MainMechanicLevel.h"
#include "game/mechanics/disguise/PlayerController.h"
#include "game/mechanics/disguise/Stage.h"
#include "game/mechanics/disguise/picker/ProcessTemplate.h"
#include "game/ui/LoseScreenUI.h"
#include "game/watchers/Enemy.h"

using namespace DisguiseTest;
using Game::Disguise::MainMechanic;
using Game::Disguise::MainMechanicCanvas;
using Game::Disguise::MainMechanicLevel;
using Game::Disguise::PlayerStatus;
using Game::Disguise::ProcessTemplate;
using Game::Disguise::Stage;
using Game::Player::PlayerController;
using Game::Watchers::Enemy;
using Game::Watchers::TypeCreature;
using Engine::Vector3;
using Strings = std::vector<std::string>;

namespace {

// The thief as authored: its root (tag "Player", kinematic capsule, a
// navigation agent that starts disabled) carries the controller and its
// sibling parts; the body under it has the animator, the skins, a hand and a
// ragdoll bone; beside it the disguise parent, the stars, the look-at target
// at rest and two cameras; a start pose beside the thief.
constexpr const char* kThief = R"({"name": "Player", "tag": "Player",
    "components": [
      {"type": "CapsuleCollider"}, {"type": "Rigidbody", "fields": {"isKinematic": true}},
      {"type": "NavMeshAgent", "enabled": false, "fields": {"speed": 10, "surfaceFromLevel": true}},
      {"type": "PlayerController", "fields": {
        "startPosition": "ThiefStart", "basePlayerPosition": "Player", "triggerModule": "Player",
        "playerDataHandler": "Player", "visualModule": "Player", "kickTime": 0.5,
        "moveModule": {"navMeshAgent": "Player", "startPoint": "StartPoint", "speed": 10},
        "castModule": {"boneBase": "Player/Body/Hand", "bonePrefab": "props/Bone.json", "castDuration": 0.5, "castDelay": 0.2},
        "rigModule": {"baseAim": "Player/AimRest", "aim": "Player/AimRest/Aim"},
        "virtualCameraModule": {"movePlayerVC": "Player/Walking", "transformedPlayerVC": "Player/Disguised"}}},
      {"type": "TriggerModule"}, {"type": "PlayerHandler"},
      {"type": "VisualModule", "fields": {
        "baseHumanVisual": {"transformationInstance": "Player/Body", "changedStatus": "Visible"},
        "stageVisualsParent": "Player/Disguises", "selfAnimator": "Player/Body", "starsBaseObject": "Player/Stars",
        "ragdoll": ["Player/Body/Bone"], "manVisualObjects": ["Player/Body/Man"], "womanVisualObjects": ["Player/Body/Woman"]}}],
    "children": [{"name": "Walking", "components": [{"type": "VirtualCamera"}]},
                 {"name": "Disguised", "components": [{"type": "VirtualCamera"}]},
                 {"name": "Body", "components": [{"type": "Animator", "fields": {"controller": "anim/Thief.json"}}],
                  "children": [{"name": "Man"}, {"name": "Woman"}, {"name": "Hand", "transform": {"localPosition": [0.4, 1, 0.3]}},
                               {"name": "Bone", "transform": {"localPosition": [0, 1, 0]},
                                "components": [{"type": "Rigidbody", "fields": {"isKinematic": true}}]}]},
                 {"name": "Disguises", "transform": {"localPosition": [0, 0, 0.2]}},
                 {"name": "Stars", "active": false},
                 {"name": "AimRest", "transform": {"localPosition": [0, 1.6, 2]}, "children": [{"name": "Aim"}]}]},
  {"name": "ThiefStart", "transform": {"localPosition": [0, 0, -1], "localRotation": [0, 90, 0]}},
  {"name": "StartPoint", "transform": {"localPosition": [0, 0, 2]}})";

// The body's animator: the five triggers and no transitions, so a trigger
// stays set until the test reads it.
constexpr const char* kAnimator = R"({"kind": "AnimatorController", "fields": {
    "parameters": [{"name": "walk"}, {"name": "idle"}, {"name": "hit"}, {"name": "throw"}, {"name": "dance"}],
    "states": [{"name": "Idle"}]}})";
constexpr const char* kBone = R"({"kind": "template", "name": "DogBone"})";
// The walkable ground under the whole route, top at y = 0.
constexpr const char* kGround = R"({"kind": "Mesh", "name": "Ground", "parts": [{"shape": "box", "size": [6, 0.5, 90]}]})";

// A trigger box 2 units deep across the route at `z`, with more components
// and then more members of the object.
std::string Volume(const std::string& name, const std::string& tag, float z, const std::string& components = "",
                   const std::string& members = "") {
  return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "transform": {"localPosition": [0, 0, )" +
         std::to_string(z) + R"(]}, "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [4, 2, 2]}})" +
         components + "]" + members + "}";
}

std::string Option(const std::string& prop, const std::string& file, const std::string& status) {
  return R"({"name": ")" + prop + R"(", "transformationObject": {"transformationObject": "props/park/)" + file +
         R"(.json", "changedStatus": ")" + status + R"("}, "transformationObjectIcon": {"sprite": "sprites/props/)" + prop +
         R"(.sprite.json"}})";
}

// A stage on the shipped 3-button picker: bush Invisible, trash bin
// Controversial, traffic cone Visible; its watcher with catch and aim points.
std::string StageAt(const std::string& name, float z, const std::string& kind) {
  const std::string options = Option("bush", "Bush", "Invisible") + ", " + Option("trash_bin", "TrashBin", "Controversial") +
                              ", " + Option("traffic_cone", "TrafficCone", "Visible");
  return Volume(name, "Stage", z, R"(, {"type": "Stage", "fields": {"nextStagePosition": ")" + name +
                R"(/Next", "buttonsTemplatePrefab": "ui/picker/DisguisePicker3.json", "enemy": ")" + name +
                R"(/Watcher", "stageObjects": [)" + options + R"(]}})",
                R"(, "children": [{"name": "Next", "transform": {"localPosition": [0, 0, 4]}},
      {"name": "Watcher", "transform": {"localPosition": [0, 0, 1.5]}, "components": [{"type": "Enemy", "fields": {
         "typeCreature": ")" + kind + R"(", "objectForCatch": ")" + name + R"(/Watcher/Catch", "objectAim": ")" + name +
                R"(/Watcher/Aim"}}], "children": [{"name": "Catch"}, {"name": "Aim"}]}])");
}

// The route: a speed zone at 3, a guard at 8, a dog at 16, a camera at 24,
// the finish at 40; `extra` adds objects (stages of its own come last).
std::string RouteLevel(const std::string& extraStages = "", const std::string& extra = "") {
  return R"({"kind": "template", "name": "Route", "components": [{"type": "MainMechanicLevel", "fields": {
      "finishScreenUIPrefab": "ui/Win.json", "stages": ["Guard", "Dog", "Camera")" + extraStages +
         R"(], "endPoint": "End"}}],
    "children": [)" + Volume("Zone", "SpeedUp", 3, R"(, {"type": "SpeedUpTrigger", "fields": {"newSpeed": 20}})") +
         ", " + StageAt("Guard", 8, "People") + ", " + StageAt("Dog", 16, "Dog") + ", " + StageAt("Camera", 24, "Camera") +
         ", " + Volume("Finish", "Finish", 40) + extra + R"(, {"name": "End", "transform": {"localPosition": [0, 0, 42]}},
      {"name": "Ground", "transform": {"localPosition": [0, -0.25, 5]}, "components": [
        {"type": "MeshFilter", "fields": {"mesh": "meshes/Ground.mesh.json"}}, {"type": "NavMeshSurface"}]}]})";
}

// Where the body stands for each part of the route (the capsule reaches 0.5 out).
constexpr float kOutside = 0, kInZone = 3, kAfterZone = 5.5f, kAfterGuard = 12, kAfterDog = 20, kAfterCamera = 28, kAtFinish = 40;
constexpr float kInStage[] = {8, 16, 24};

struct ThiefRun : Fixture {
  Engine::LogCapture log;
  MainMechanic* mechanic = nullptr;
  MainMechanicCanvas* canvas = nullptr;
  PlayerController* thief = nullptr;
  std::vector<bool> outcomes;  // OnLevelComplete, in order

  ThiefRun() {
    Engine::AssetDatabase& db = runtime.Get<Engine::AssetDatabase>();
    db.AddMemoryFile("mechanics/Main.json", MechanicFile(kThief));
    db.AddMemoryFile("levels/Route.json", RouteLevel());
    db.AddMemoryFile("groups/Main.json", R"({"kind": "LevelGroup", "fields": {"levels": ["levels/Route.json", "levels/Route.json"]}})");
    db.AddMemoryFile("anim/Thief.json", kAnimator);
    db.AddMemoryFile("props/Bone.json", kBone);
    db.AddMemoryFile("meshes/Ground.mesh.json", kGround);
  }

  // The mechanic spawns the level and the start screen is tapped.
  void StartLevel() {
    auto tpl = runtime.Get<Engine::AssetDatabase>().Load<Engine::Template>("mechanics/Main.json");
    ASSERT_NE(tpl, nullptr);
    mechanic = tpl->InstantiateAs<MainMechanic>();
    ASSERT_NE(mechanic, nullptr);
    canvas = dynamic_cast<MainMechanicCanvas*>(mechanic->MechanicCanvas());
    thief = mechanic->player.Get();
    ASSERT_NE(thief, nullptr);
    ASSERT_NE(thief->visualModule.Get(), nullptr);
    thief->OnLevelComplete.Subscribe([this](bool win) { outcomes.push_back(win); });
    mechanic->LC_SetSettings(false, true, false);
    ASSERT_NE(Level(), nullptr);
    Frames(1);
    canvas->mainStartScreen->HideButton();
  }
  MainMechanicLevel* Level() { return dynamic_cast<MainMechanicLevel*>(mechanic->CurrentLevel()); }
  Stage& StageNo(int i) { return *Level()->stages[static_cast<size_t>(i)].Get(); }
  Enemy& WatcherOf(int i) { return *StageNo(i).enemy.Get(); }
  Game::Player::PlayerHandler& Handler() { return *thief->playerDataHandler.Get(); }
  Game::Player::TriggerModule& Triggers() { return *thief->triggerModule.Get(); }
  // The body is moved by code, as a kinematic body; a few physics steps follow.
  void Walk(float z) {
    thief->GetTransform().SetPosition({0, 0, z});
    Frames(3);
  }
  // The animator triggers set since the last look (each is then cleared).
  Strings AnimatorTriggers() {
    Strings set;
    Engine::Animator* animator = thief->visualModule->selfAnimator.Get();
    for (const char* trigger : {"walk", "idle", "hit", "throw", "dance"})
      if (animator->IsTriggerSet(trigger)) {
        set.push_back(trigger);
        animator->ResetTrigger(trigger);
      }
    return set;
  }
  Engine::Transform& Part(const char* path) { return *thief->GetTransform().Find(path); }
  // The forms shown now: the body and any disguise copy.
  Strings Shown() {
    Strings shown;
    if (Part("Body").GetGameObject().ActiveSelf()) shown.push_back("Body");
    for (Engine::Transform* copy : Part("Disguises").Children())
      if (copy->GetGameObject().ActiveSelf()) shown.push_back(copy->GetGameObject().Name());
    return shown;
  }
  // The disguise copies on the thief, in order.
  Strings Copies() {
    Strings copies;
    for (Engine::Transform* copy : Part("Disguises").Children()) copies.push_back(copy->GetGameObject().Name());
    return copies;
  }
  bool StarsShown() { return Part("Stars").GetGameObject().ActiveSelf(); }
  Engine::NavMeshAgent& Agent() { return *thief->moveModule.navMeshAgent.Get(); }
  void Tap(int stage, int button) {
    ProcessTemplate* picker = StageNo(stage).ButtonSpawnTemplate();
    ASSERT_NE(picker, nullptr);
    picker->buttons[static_cast<size_t>(button)]->Button_Click();
  }
  bool Live(const char* camera) {
    return thief->GetGameObject().GetTransform().Find(camera)->GetGameObject().GetComponent<Engine::VirtualCamera>()->Enabled();
  }
  size_t Count(const std::string& report) {
    size_t n = 0;
    for (const std::string& r : Reports()) n += r == report;
    return n;
  }
  bool Lost() { return dynamic_cast<Game::UI::Screen::LoseScreenUI*>(canvas->CurrentFinishScreen()) != nullptr; }
  static constexpr const char* kStageEnter = "<color=#00FF00>Stage enter!</color>";
};

struct Thief : testing::Test, ThiefRun {};

TEST_F(Thief, WalkingThroughAStageVolumeEntersItOnceAndLeavingItCompletesIt) {
  StartLevel();
  EXPECT_TRUE(Handler().IsPlayer()) << "the thief starts in human form";
  EXPECT_EQ(Handler().PlayerStatus(), PlayerStatus::Visible);
  EXPECT_TRUE(thief->moveModule.IsMove());
  EXPECT_EQ(thief->moveModule.Target()->GetGameObject().Name(), "StartPoint");
  EXPECT_EQ(AnimatorTriggers(), Strings{"walk"});
  EXPECT_EQ(Shown(), Strings{"Body"});

  Walk(kInStage[0]);
  EXPECT_EQ(log.Count(kStageEnter), 1u) << "logged in green";
  ASSERT_NE(Triggers().CurrentStage(), nullptr);
  EXPECT_EQ(Triggers().CurrentStage(), StageNo(0).CurrentHandler());
  EXPECT_EQ(thief->moveModule.Target(), StageNo(0).nextStagePosition.Get()) << "on toward the stage's next position";
  EXPECT_TRUE(thief->moveModule.IsMove());
  EXPECT_EQ(Copies(), (Strings{"Bush", "TrashBin", "TrafficCone"})) << "the stage's disguises, made on the thief";
  EXPECT_EQ(Shown(), Strings{"Body"}) << "and hidden";
  EXPECT_FALSE(Agent().Enabled()) << "the walk sets off five frames after the entry";
  Frames(5);
  ASSERT_TRUE(Agent().Enabled());
  EXPECT_FALSE(Agent().IsStopped());
  const Vector3 next = StageNo(0).nextStagePosition->Position(), sent = Agent().Destination();
  EXPECT_NEAR(sent.x, next.x, 0.05f) << "sent to the stage's next position (projected onto the floor)";
  EXPECT_NEAR(sent.z, next.z, 0.05f);
  EXPECT_EQ(Count("StartStage(-1)"), 2u) << "the level's start and this stage's";
  int watcherChecks = 0;  // a watcher following the thief's form
  Handler().OnSetStatus.Subscribe([&] { ++watcherChecks; });

  Walk(kAfterGuard);
  EXPECT_TRUE(StageNo(0).CurrentHandler()->IsEndStage());
  EXPECT_EQ(Count("CompleteStage(6, -1, -1)"), 2u) << "the level's start and this stage";
  EXPECT_TRUE(Handler().OnSetStatus.Empty()) << "the stage's watchers stop following the thief";

  // Back in and out again: no second entry, no second completion.
  Walk(kInStage[0]);
  Walk(kAfterGuard);
  EXPECT_EQ(log.Count(kStageEnter), 1u);
  EXPECT_EQ(Count("StartStage(-1)"), 2u);
  EXPECT_EQ(Count("CompleteStage(6, -1, -1)"), 2u);
  EXPECT_EQ(watcherChecks, 0);
}

TEST_F(Thief, AStageThatGivesNoHandlerIsIgnoredAndLeavingItThenDoesNothing) {
  StartLevel();
  StageNo(0).Test();  // activated beforehand: the thief's entry gets nothing
  Walk(kInStage[0]);
  EXPECT_EQ(log.Count(kStageEnter), 0u);
  EXPECT_EQ(Triggers().CurrentStage(), nullptr);
  EXPECT_EQ(thief->moveModule.Target()->GetGameObject().Name(), "StartPoint");
  Walk(kAfterGuard);
  EXPECT_FALSE(StageNo(0).CurrentHandler()->IsEndStage()) << "no current stage: leaving ends nothing";
  EXPECT_EQ(Count("CompleteStage(6, -1, -1)"), 1u) << "only the level's start";
}

TEST_F(Thief, LeavingAnyStageVolumeEndsTheStageEnteredLast) {
  // A second stage whose volume overlaps the guard's, a little further on.
  runtime.Get<Engine::AssetDatabase>().AddMemoryFile("levels/Route.json",
                                                       RouteLevel(R"(, "Beside")", ", " + StageAt("Beside", 9.6f, "People")));
  StartLevel();
  Walk(kInStage[0]);
  Walk(9.4f);  // inside both volumes
  EXPECT_EQ(log.Count(kStageEnter), 2u);
  EXPECT_EQ(Triggers().CurrentStage(), StageNo(3).CurrentHandler());
  Walk(10.2f);  // out of the guard's volume only
  EXPECT_TRUE(StageNo(3).CurrentHandler()->IsEndStage()) << "the stage entered last is ended";
  EXPECT_FALSE(StageNo(0).CurrentHandler()->IsEndStage());
}

TEST_F(Thief, AChoiceStopsOrWalksTheThiefAndSwitchesCamerasBeforeItsFormReachesTheWatchers) {
  StartLevel();
  Walk(kInStage[0]);
  AnimatorTriggers();
  // What a watcher following the thief sees at each form change.
  Strings seen;
  Handler().OnSetStatus.Subscribe([&] {
    seen.push_back(std::string(thief->moveModule.IsMove() ? "walking" : "standing") + " " +
                   (Live("Disguised") ? "disguised-cam" : "") + (Live("Walking") ? "walking-cam" : "") + " pulses " +
                   std::to_string(log.Count("tap Medium")) + " status " +
                   std::to_string(static_cast<int>(Handler().PlayerStatus())) + (Handler().IsPlayer() ? " human" : " disguised"));
  });
  Tap(0, 0);  // the bush
  EXPECT_EQ(AnimatorTriggers(), Strings{"idle"});
  EXPECT_EQ(Shown(), Strings{"Bush"});
  Tap(0, 0);  // cleared
  EXPECT_EQ(AnimatorTriggers(), Strings{"walk"});
  EXPECT_EQ(Shown(), Strings{"Body"});
  Tap(0, 1);  // the trash bin, then straight to the traffic cone
  Tap(0, 2);
  EXPECT_EQ(AnimatorTriggers(), Strings{"idle"});
  EXPECT_EQ(Shown(), Strings{"TrafficCone"});
  EXPECT_EQ(seen, (Strings{"standing disguised-cam pulses 1 status 2 disguised", "walking walking-cam pulses 2 status 0 human",
                           "standing disguised-cam pulses 3 status 1 disguised",
                           "standing disguised-cam pulses 4 status 0 disguised"}));
}

TEST_F(Thief, AFoundThiefStopsAtOnceAndClearingADisguiseStillWalksItOn) {
  StartLevel();
  Walk(kInStage[0]);
  WatcherOf(0).OnFindPlayer.Invoke(TypeCreature::People);
  EXPECT_FALSE(thief->moveModule.IsMove());
  EXPECT_TRUE(outcomes.empty());
  Tap(0, 0);
  Tap(0, 0);
  EXPECT_TRUE(thief->moveModule.IsMove()) << "the picker still shows: the thief walks on";
  EXPECT_TRUE(Live("Walking"));
}

TEST_F(Thief, TheFinishStopsTheThiefWithoutIdleDancesAndWinsTheLevel) {
  StartLevel();
  AnimatorTriggers();
  Walk(kAtFinish);
  EXPECT_FALSE(thief->moveModule.IsMove());
  EXPECT_EQ(AnimatorTriggers(), Strings{"dance"});
  EXPECT_EQ(outcomes, std::vector<bool>{true});
  EXPECT_TRUE(Level()->IsComplete());
  EXPECT_FALSE(Lost());

  // The next level's thief pauses with "idle" again.
  mechanic->LC_ReloadMechanic();
  AnimatorTriggers();
  thief->moveModule.Move();
  thief->moveModule.StopMove();
  EXPECT_EQ(AnimatorTriggers(), (Strings{"walk", "idle"}));
}

TEST_F(Thief, SpeedZonesSetTheSpeedInsideAndGiveBackTheSpeedOfTheFirstEntry) {
  StartLevel();
  EXPECT_FLOAT_EQ(thief->moveModule.CurrentSpeed(), 10);
  Walk(kInZone);
  EXPECT_FLOAT_EQ(thief->moveModule.CurrentSpeed(), 20);
  Walk(kAfterZone);
  EXPECT_FLOAT_EQ(thief->moveModule.CurrentSpeed(), 10);
  EXPECT_EQ(log.Count("10"), 1u) << "the restored speed, in the plain log";

  thief->moveModule.SetSpeed(15);  // changed elsewhere meanwhile
  Walk(kInZone);
  EXPECT_FLOAT_EQ(thief->moveModule.CurrentSpeed(), 20);
  Walk(kAfterZone);
  EXPECT_FLOAT_EQ(thief->moveModule.CurrentSpeed(), 10) << "the zone gives back what it took the first time";
}

TEST_F(Thief, UnloadingPutsTheThiefBackInHumanFormAndDropsTheLevelsLinks) {
  StartLevel();
  Walk(kInStage[2]);
  Tap(2, 1);  // the trash bin, then the camera's catch
  EXPECT_EQ(Handler().PlayerStatus(), PlayerStatus::Controversial);
  WatcherOf(2).OnReadyKillPlayer.Invoke(TypeCreature::Camera);
  ASSERT_TRUE(Lost());
  int staleChecks = 0;
  Handler().OnSetStatus.Subscribe([&] { ++staleChecks; });

  mechanic->LC_ReloadMechanic();
  const Engine::Transform& body = thief->GetTransform();
  EXPECT_FLOAT_EQ(body.Position().z, -1);
  EXPECT_NEAR(body.EulerAngles().y, 90, 1e-3);
  EXPECT_EQ(Triggers().CurrentStage(), nullptr);
  EXPECT_TRUE(Handler().OnSetStatus.Empty());
  EXPECT_EQ(staleChecks, 0);
  EXPECT_TRUE(Handler().IsPlayer());
  EXPECT_EQ(Handler().PlayerStatus(), PlayerStatus::Visible) << "the human form's status, not the last disguise's";
  EXPECT_EQ(Shown(), Strings{"Body"});

  // The new level's stages meet the thief as before.
  Frames(1);
  EXPECT_TRUE(Copies().empty()) << "the last level's disguise copies are gone";
  canvas->mainStartScreen->HideButton();
  Walk(kInStage[0]);
  EXPECT_EQ(log.Count(kStageEnter), 2u);
  EXPECT_EQ(Triggers().CurrentStage(), StageNo(0).CurrentHandler());
}

TEST_F(Thief, VolumesWithoutTheirPartsOrWithABadSpeedAreLoggedAndChangeNothing) {
  // Behind the start: a "SpeedUp" without its zone, a zone of speed 0 and a "Stage" without its stage.
  runtime.Get<Engine::AssetDatabase>().AddMemoryFile(
      "levels/Route.json",
      RouteLevel("", ", " + Volume("Bare", "SpeedUp", -10) + ", " +
                         Volume("Still", "SpeedUp", -20, R"(, {"type": "SpeedUpTrigger", "fields": {"newSpeed": 0}})") + ", " +
                         Volume("Empty", "Stage", -30)));
  StartLevel();
  EXPECT_TRUE(log.Contains("speed zone Still has newSpeed 0"));
  for (float z : {-10.0f, -20.0f, -30.0f}) {
    Walk(z);
    Walk(z + 5);
  }
  EXPECT_TRUE(log.Contains("the volume Bare is tagged SpeedUp but has no SpeedUpTrigger"));
  EXPECT_TRUE(log.Contains("walking speed 0"));
  EXPECT_TRUE(log.Contains("the volume Empty is tagged Stage but has no Stage"));
  EXPECT_FLOAT_EQ(thief->moveModule.CurrentSpeed(), 10) << "the thief walks on at its speed";
  EXPECT_EQ(Triggers().CurrentStage(), nullptr);
  EXPECT_TRUE(thief->moveModule.IsMove());
}

// One watcher kind per row: its stage and how the thief takes each outcome.
struct KindRow {
  int stage;
  TypeCreature kind;
};
std::string KindName(const testing::TestParamInfo<KindRow>& info) {
  return info.param.kind == TypeCreature::People ? "Guard" : info.param.kind == TypeCreature::Dog ? "Dog" : "Camera";
}
struct ThiefAndWatcher : testing::TestWithParam<KindRow>, ThiefRun {};

TEST_P(ThiefAndWatcher, ACatchLosesTheLevelAtOnceForACameraAndOnTheStrikeForTheOthers) {
  const KindRow row = GetParam();
  const bool camera = row.kind == TypeCreature::Camera;
  StartLevel();
  Walk(kInStage[row.stage]);
  Tap(row.stage, 1);  // the trash bin: checked and caught
  int checks = 0;
  Handler().OnSetStatus.Subscribe([&] { ++checks; });
  AnimatorTriggers();
  WatcherOf(row.stage).OnFindPlayer.Invoke(row.kind);
  WatcherOf(row.stage).OnReadyKillPlayer.Invoke(row.kind);
  EXPECT_EQ(Count("FailStage(-1, -1)"), 1u);
  if (camera) {
    EXPECT_EQ(Shown(), Strings{"Body"}) << "back to human form where it stands";
    EXPECT_TRUE(AnimatorTriggers().empty());
    EXPECT_FALSE(StarsShown());
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_TRUE(Lost());
    EXPECT_EQ(log.Count("tap Heavy"), 0u);
    return;
  }
  EXPECT_EQ(Shown(), Strings{"TrashBin"}) << "nothing happens to the thief until the strike";
  EXPECT_TRUE(AnimatorTriggers().empty());
  EXPECT_TRUE(outcomes.empty());
  EXPECT_FALSE(Lost());

  Handler().Death();  // the strike
  EXPECT_EQ(Shown(), Strings{"Body"});
  EXPECT_TRUE(StarsShown());
  EXPECT_EQ(Handler().PlayerStatus(), PlayerStatus::Visible);
  EXPECT_TRUE(Handler().IsPlayer());
  EXPECT_EQ(checks, 1) << "the watchers learn of the human form";
  EXPECT_EQ(log.Count("tap Heavy"), 1u);
  EXPECT_EQ(outcomes, std::vector<bool>{false});
  EXPECT_TRUE(Lost());
}

TEST_P(ThiefAndWatcher, PuttingTheWatcherOutOfActionEndsItsStageAsItsKindAsks) {
  const KindRow row = GetParam();
  StartLevel();
  Walk(kInStage[row.stage]);
  AnimatorTriggers();
  // What a watcher does when the thief touches it in human form.
  Enemy& watcher = WatcherOf(row.stage);
  watcher.OnDead.Invoke();
  Handler().KillEneny(&watcher);
  EXPECT_TRUE(StageNo(row.stage).CurrentHandler()->IsEndStage());
  EXPECT_EQ(Count("CompleteStage(6, -1, -1)"), 2u) << "the level's start and this stage";
  Engine::Transform& aim = *thief->rigModule.aim.Get();
  Engine::Transform& hand = Part("Body/Hand");
  Engine::Transform& katch = *watcher.ObjectForCatch();
  if (row.kind == TypeCreature::Camera) {
    EXPECT_TRUE(thief->moveModule.IsMove()) << "switched off in passing";
    EXPECT_TRUE(AnimatorTriggers().empty());
    EXPECT_EQ(aim.Parent(), &Part("AimRest")) << "no look at a camera";
    return;
  }
  const bool dog = row.kind == TypeCreature::Dog;
  EXPECT_FALSE(thief->moveModule.IsMove());
  EXPECT_EQ(AnimatorTriggers(), (Strings{"idle", dog ? "throw" : "hit"}));
  EXPECT_EQ(aim.Parent(), &watcher.GetTransform()) << "the thief looks at the watcher";
  EXPECT_EQ(hand.Children().size(), dog ? 1u : 0u) << "a bone in the hand for a dog only";

  Frames(24);  // 0.4 s of the 0.5 s kick time
  EXPECT_FALSE(thief->moveModule.IsMove());
  EXPECT_EQ(aim.Parent(), &watcher.GetTransform());
  EXPECT_EQ(katch.Children().size(), 0u) << "the bone is still in the air";
  Frames(12);
  EXPECT_TRUE(thief->moveModule.IsMove());
  EXPECT_EQ(AnimatorTriggers(), Strings{"walk"});
  EXPECT_EQ(aim.Parent(), &Part("AimRest")) << "and looks ahead again";
  Frames(12);  // the bone lands at 0.2 + 0.5 + 0.05 s
  ASSERT_EQ(katch.Children().size(), dog ? 1u : 0u);
  if (dog) {
    EXPECT_NEAR(katch.Children()[0]->LocalPosition().Magnitude(), 0, 1e-4f) << "in the dog's mouth";
  }
}

TEST_F(Thief, AKnockOutJustBeforeTheUnloadStillGivesTheLookAtBack) {
  StartLevel();
  Walk(kInStage[0]);
  Enemy& watcher = WatcherOf(0);
  Handler().KillEneny(&watcher);
  Engine::Transform& aim = *thief->rigModule.aim.Get();
  ASSERT_EQ(aim.Parent(), &watcher.GetTransform());
  mechanic->LC_ReloadMechanic();  // before the kick time is over: the level and its watcher go
  EXPECT_EQ(aim.Parent(), &Part("AimRest")) << "back at rest at once";
  EXPECT_LT(aim.LocalPosition().Magnitude(), 1e-4f);
  Frames(60);  // the watcher is destroyed; the pending walk-on and its look back come and go
  ASSERT_NE(thief->rigModule.aim.Get(), nullptr) << "the look-at target outlives the watcher";
  EXPECT_EQ(aim.Parent(), &Part("AimRest"));
  EXPECT_LT(aim.LocalPosition().Magnitude(), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ThiefAndWatcher,
                         testing::Values(KindRow{0, TypeCreature::People}, KindRow{1, TypeCreature::Dog},
                                         KindRow{2, TypeCreature::Camera}),
                         KindName);

}  // namespace
