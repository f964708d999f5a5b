// The bot playing the real disguise mechanic in a game scene, through
// pointer taps only: the start screen, the shipped 3-button picker of a
// guard's stage, and the shipped lose screen. The guard is the real watcher
// (search module, view volume on a turning head, body volume); the thief is
// the real controller on a kinematic body that the tests move, its walking
// being a stand-in still.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/SceneAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiSystem.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/disguise/DisguiseFixture.h"
#include "game/flow/GlobalGameController.h"
#include "game/mechanics/disguise/MainMechanic.h"
#include "game/mechanics/disguise/MainMechanicLevel.h"
#include "game/mechanics/disguise/Stage.h"
#include "game/watchers/Enemy.h"

using Game::Autoplay::AutoplayBot;
using Game::Autoplay::Goal;
using Game::Disguise::PlayerStatus;
using Game::Watchers::TypeCreature;

namespace {

// A full-screen interface rectangle.
constexpr const char* kFullRect = R"("transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
    "pivot": [0.5, 0.5], "sizeDelta": [0, 0], "anchoredPosition": [0, 0]})";

// The thief's body (tag "Player", kinematic capsule) with its controller and parts.
constexpr const char* kThief = R"({"name": "Player", "tag": "Player",
    "components": [
      {"type": "CapsuleCollider"}, {"type": "Rigidbody", "fields": {"isKinematic": true}},
      {"type": "PlayerController", "fields": {
        "startPosition": "ThiefStart", "basePlayerPosition": "Player", "triggerModule": "Player",
        "playerDataHandler": "Player", "visualModule": "Player", "moveModule": {"startPoint": "StartPoint"}}},
      {"type": "TriggerModule"}, {"type": "PlayerHandler"},
      {"type": "VisualModule", "fields": {"baseHumanVisual": {"changedStatus": "Visible"}}}]},
  {"name": "ThiefStart"}, {"name": "StartPoint", "transform": {"localPosition": [0, 0, 2]}})";

// The mechanic: the thief and a screen-space canvas with the shipped start
// and lose screens and a row for the pickers.
std::string MechanicFile() {
  return std::string(R"({"kind": "template", "name": "Disguise", "components": [
      {"type": "MainMechanic", "fields": {"levelGroups": ["groups/Main.json"], "levelParentObject": "Levels",
                                          "baseMechanicCanvas": "Canvas", "player": "Player"}}],
    "children": [{"name": "Levels"}, )") + kThief + R"(,
      {"name": "Canvas", )" + kFullRect + R"(, "components": [
        {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay"}},
        {"type": "MainMechanicCanvas", "fields": {"mainStartScreen": "Canvas/Start", "firstStartScreen": "Canvas/Start",
          "failScreenUI": "ui/LoseScreen.json", "finishScreenPlace": "Canvas/Screens", "baseButtonTemplate": "Canvas/Pickers",
          "thisCanvasComponent": "Canvas"}}],
       "children": [{"template": "ui/StartScreen.json", "name": "Start"},
                    {"name": "Pickers", )" + kFullRect + R"(}, {"name": "Screens", )" + kFullRect + R"(}]}]})";
}

std::string Option(const std::string& prop, const std::string& file, const std::string& status) {
  return R"({"name": ")" + prop + R"(", "transformationObject": {"transformationObject": "props/park/)" + file +
         R"(.json", "changedStatus": ")" + status + R"("}, "transformationObjectIcon": {"sprite": "sprites/props/)" + prop +
         R"(.sprite.json"}})";
}

// A guard's stage on the shipped picker (the Invisible option in the
// middle): its volume spans z 4 to 12; the guard stands at z 11 with its body
// volume (z 10.5 to 11.5) and a head facing the way the thief comes, whose
// view volume (a child of the head) spans z 6 to 10 and turns with it. The
// finish is at z 40.
std::string LevelFile() {
  const std::string options = Option("trash_bin", "TrashBin", "Controversial") + ", " + Option("bush", "Bush", "Invisible") +
                              ", " + Option("traffic_cone", "TrafficCone", "Visible");
  return R"({"kind": "template", "name": "Guarded", "components": [{"type": "MainMechanicLevel", "fields": {
      "finishScreenUIPrefab": "ui/Win.json", "stages": ["Guard"], "endPoint": "End"}}],
    "children": [
      {"name": "Guard", "tag": "Stage", "transform": {"localPosition": [0, 0, 8]},
       "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [4, 2, 8]}},
         {"type": "Stage", "fields": {"nextStagePosition": "Guard/Next", "buttonsTemplatePrefab": "ui/picker/DisguisePicker3.json",
                                      "enemy": "Guard/Watcher", "stageObjects": [)" + options + R"(]}}],
       "children": [{"name": "Next", "transform": {"localPosition": [0, 0, 6]}},
         {"name": "Watcher", "transform": {"localPosition": [0, 0, 3]},
          "components": [{"type": "Enemy", "fields": {"typeCreature": "People", "triggerModule": "Guard/Watcher/Body",
            "stikeBlowDelay": 0.5, "searchModule": {"fieldOfView": "Guard/Watcher/Head/View", "baseTarget": "Guard/Watcher/Head",
              "target": "Guard/Watcher", "turnAwayTime": 2, "killPlayerDelay": 1}}}],
          "children": [
            {"name": "Body", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [1, 2, 1]}},
                                            {"type": "EnemyTriggerModule"}]},
            {"name": "Head", "transform": {"localRotation": [0, 180, 0]}, "children": [
              {"name": "View", "transform": {"localPosition": [0, 0, 3]},
               "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [4, 2, 4]}},
                              {"type": "EnemyFieldOfView"}]}]}]}]},
      {"name": "Finish", "tag": "Finish", "transform": {"localPosition": [0, 0, 40]},
       "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [4, 2, 2]}}]},
      {"name": "End", "transform": {"localPosition": [0, 0, 42]}}]})";
}

struct Bot : testing::Test, DisguiseTest::Fixture {
  Engine::LogCapture log;
  std::unique_ptr<AutoplayBot> bot;
  std::vector<std::pair<PlayerStatus, bool>> forms;  // what the watchers were told of the thief's form

  void Start(Goal goal) {
    Engine::AssetDatabase& db = runtime.Get<Engine::AssetDatabase>();
    db.AddMemoryFile("mechanics/Main.json", MechanicFile());
    db.AddMemoryFile("levels/Guarded.json", LevelFile());
    db.AddMemoryFile("groups/Main.json", R"({"kind": "LevelGroup", "fields": {"levels": ["levels/Guarded.json"]}})");
    store->SetInt("LC_IsFirstLaunch", 0);  // the tutorial has been played
    ASSERT_TRUE(Engine::SceneAsset::Load(db, "scenes/Game.json", runtime.GetScene()));
    Engine::UiSystem::Of(runtime);
    bot = std::make_unique<AutoplayBot>(goal);
    Play(1);
    ASSERT_NE(Mechanic(), nullptr);
    ASSERT_EQ(log.Count("autoplay: start Disguise: tap Mechanics/Disguise/Canvas/Start"), 1u);
    ASSERT_TRUE(log.Contains("GAME_CYCLE:: start level")) << "the tap reached the start screen";
    Thief().OnSetStatus.Subscribe([this] { forms.emplace_back(Thief().PlayerStatus(), Thief().IsPlayer()); });
  }
  // Frames of 1/60 s, the bot deciding after each as the app has it.
  void Play(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
      runtime.Step(1.0f / 60);
      bot->Update(runtime);
    }
  }
  Game::Disguise::MainMechanic* Mechanic() {
    return dynamic_cast<Game::Disguise::MainMechanic*>(
        Game::GlobalGameController::InstObj()->mainWithBonusMechanicModule.CurrentMechanic());
  }
  Game::Player::PlayerController& Controller() { return *Mechanic()->player.Get(); }
  Game::Player::PlayerHandler& Thief() { return *Controller().playerDataHandler.Get(); }
  Game::Disguise::Stage& GuardStage() {
    return *dynamic_cast<Game::Disguise::MainMechanicLevel*>(Mechanic()->CurrentLevel())->stages[0].Get();
  }
  Game::Watchers::Enemy& Guard() { return *GuardStage().enemy.Get(); }
  Engine::Transform& Head() { return *Guard().searchModule.baseTarget.Get(); }
  // The body is moved by code, as a kinematic body.
  void Walk(float z) { Controller().GetTransform().SetPosition({0, 0, z}); }
  size_t Said(const std::string& line) { return log.Count("autoplay: " + line); }
};

using Form = std::pair<PlayerStatus, bool>;  // the status and whether in human form
using Forms = std::vector<Form>;
const Form kBush{PlayerStatus::Invisible, false}, kCone{PlayerStatus::Visible, false}, kHuman{PlayerStatus::Visible, true};

TEST_F(Bot, HidesClearsWhenTheGuardIsSafeHidesAgainWhenItIsNotAndKnocksItOut) {
  Start(Goal::Win);
  Walk(5);  // in the stage, out of the guard's view
  Play(1);
  ASSERT_NE(GuardStage().CurrentHandler(), nullptr) << "the thief is in the stage";
  EXPECT_EQ(forms, (Forms{kBush, kHuman})) << "hidden, then cleared during the stage's turn-away";
  EXPECT_EQ(Said("stage 1: disguise: tap option 1 \"bush\" (Invisible)"), 1u);
  EXPECT_EQ(Said("stage 1: clear the disguise, the watcher is turned away: tap option 1 \"bush\" (Invisible)"), 1u);
  EXPECT_EQ(GuardStage().ButtonSpawnTemplate()->LastSelectedIndex(), -1);
  EXPECT_TRUE(Controller().moveModule.IsMove()) << "walking on in human form";

  // The turn-away is over: the head faces the thief again.
  Play(1.5f);
  EXPECT_EQ(forms, (Forms{kBush, kHuman, kBush}));
  EXPECT_EQ(Said("stage 1: disguise again, the watcher looks toward the thief: tap option 1 \"bush\" (Invisible)"), 1u);

  // In view as a bush: the guard lets it pass and the bot keeps the bush.
  Walk(7);
  Play(1);
  EXPECT_EQ(Guard().searchModule.Status(), Game::Watchers::SearchModule::StatusSearch::None);
  EXPECT_EQ(Said("stage 1: keep the disguise, the watcher sees the thief"), 1u);
  EXPECT_EQ(forms.size(), 3u);

  // The head turns round, as a scan would, its view with it: safe again.
  Head().SetLocalEulerAngles({0, 0, 0});
  Play(1);
  EXPECT_EQ(forms, (Forms{kBush, kHuman, kBush, kHuman}));
  EXPECT_EQ(Said("stage 1: clear the disguise, the watcher looks away from the thief: tap option 1 \"bush\" (Invisible)"),
            1u);

  // The thief walks into the guard from behind, in human form, and knocks it out.
  Walk(10.6f);
  Play(1);
  EXPECT_EQ(forms.size(), 4u) << "no tap on the way in";
  EXPECT_FALSE(Guard().IsActive()) << "put out of action";
  EXPECT_TRUE(GuardStage().CurrentHandler()->IsEndStage());
  EXPECT_EQ(Said("stage 1: over, it has ended"), 1u);
  Walk(40);
  Play(2);
  EXPECT_EQ(Game::GlobalGameController::InstObj()->CurrentLevelNumber(), 2) << "the level is won";
}

TEST_F(Bot, PlayingToLoseShowsTheThiefAndRetriesTheSameLevelAfterTheCatch) {
  Start(Goal::Lose);
  Walk(5);
  Play(2);
  EXPECT_EQ(forms, Forms{kCone}) << "the traffic cone, kept through the turn-away";
  EXPECT_EQ(Said("stage 1: disguise to be seen: tap option 2 \"traffic_cone\" (Visible)"), 1u);
  EXPECT_EQ(Said("stage 1: keep the disguise and wait to be caught"), 1u);
  EXPECT_FALSE(Controller().moveModule.IsMove()) << "a disguised thief stands";

  // In view: found, and caught a second later; the guard comes for the thief.
  Walk(7);
  Play(1.5f);
  EXPECT_TRUE(Guard().IsCanKillPlayer());
  Walk(11);  // no navigation here: the thief's body is moved into the guard's instead
  Play(1.5f);
  EXPECT_EQ(Said("retry on the lose screen: tap Mechanics/Disguise/Canvas/Screens/LoseScreen/RetryButton"), 1u);
  Play(2);
  EXPECT_EQ(log.Count("GAME_CYCLE:: Load level Guarded"), 2u) << "the same level again";
  EXPECT_EQ(Said("start Disguise: tap Mechanics/Disguise/Canvas/Start"), 2u) << "and started again";
  EXPECT_EQ(Game::GlobalGameController::InstObj()->CurrentLevelNumber(), 1);
  EXPECT_EQ(Said("retry on the lose screen"), 1u) << "one tap on the retry button";
}

}  // namespace
