// Stages of a main level, run by the real mechanic, level, canvas and
// picker: activation on the thief's entry, the picker's choices reaching the
// thief, the watcher's events, completion by knock-out and by leaving,
// failure, and what the level reports to the progress manager meanwhile.
// The thief's side (its trigger module ending the handler) is played by the
// tests; the watchers are recording stand-ins that raise the watcher's events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DisguiseFixture.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/mechanics/disguise/MainMechanic.h"
#include "game/mechanics/disguise/MainMechanicCanvas.h"
#include "game/mechanics/disguise/MainMechanicLevel.h"
#include "game/mechanics/disguise/Stage.h"
#include "game/mechanics/disguise/StageHandler.h"
#include "game/mechanics/disguise/picker/ProcessTemplate.h"
#include "game/watchers/Enemy.h"

using namespace DisguiseTest;
using Game::Disguise::MainMechanic;
using Game::Disguise::MainMechanicCanvas;
using Game::Disguise::MainMechanicLevel;
using Game::Disguise::PlayerStatus;
using Game::Disguise::ProcessTemplate;
using Game::Disguise::Stage;
using Game::Disguise::StageHandler;
using Game::Watchers::Enemy;
using Game::Watchers::TypeCreature;
using Strings = std::vector<std::string>;

namespace {

// A watcher whose search start is counted; the tests raise its events.
class RecordingEnemy : public Enemy {
 public:
  int searches = 0;
  void StartSearch() override {
    ++searches;
    Enemy::StartSearch();
  }
};

// A picker of three buttons (each with its icon image) that plays
// "GridHide" from the clip player on its root.
constexpr const char* kPicker = R"({"kind": "template", "name": "Picker",
  "components": [{"type": "ClipPlayer", "fields": {"playAutomatically": false, "clips": ["clips/GridHide.json"]}},
                 {"type": "ProcessTemplate", "fields": {"buttons": ["B0", "B1", "B2"], "processAnimation": ""}}],
  "children": [
    {"name": "B0", "components": [{"type": "TemplateButton", "fields": {"icon": "B0/Icon"}}],
     "children": [{"name": "Icon", "components": [{"type": "Image"}]}]},
    {"name": "B1", "components": [{"type": "TemplateButton", "fields": {"icon": "B1/Icon"}}],
     "children": [{"name": "Icon", "components": [{"type": "Image"}]}]},
    {"name": "B2", "components": [{"type": "TemplateButton", "fields": {"icon": "B2/Icon"}}],
     "children": [{"name": "Icon", "components": [{"type": "Image"}]}]}]})";

// One option: its disguise template, status and icon, all named after `prop`.
std::string Option(const std::string& prop, const std::string& status) {
  return R"({"name": ")" + prop + R"(", "transformationObject": {"transformationObject": "props/)" + prop +
         R"(.json", "changedStatus": ")" + status + R"("}, "transformationObjectIcon": {"sprite": "sprites/props/)" + prop +
         R"(.sprite.json"}})";
}

// A stage object with its volume tag, next position, watcher and options.
std::string StageObjectFile(const std::string& name, const std::string& watcherKind, const std::string& options) {
  return R"({"name": ")" + name + R"(", "tag": "Stage", "transform": {"localPosition": [0, 0, 4]},
    "components": [{"type": "Stage", "fields": {"nextStagePosition": ")" + name + R"(/Next",
      "buttonsTemplatePrefab": "ui/Picker.json", "enemy": ")" + name + R"(/Watcher", "stageObjects": [)" + options + R"(]}}],
    "children": [{"name": "Next", "transform": {"localPosition": [0, 0, 3]}},
                 {"name": "Watcher", "components": [{"type": "RecordingEnemy", "fields": {"typeCreature": ")" +
         watcherKind + R"("}}]}]})";
}

struct StageFlow : testing::Test, Fixture {
  MainMechanic* mechanic = nullptr;
  MainMechanicCanvas* canvas = nullptr;
  std::vector<int> completedStages;  // the level's stage numbers

  StageFlow() {
    Engine::RegisterType<RecordingEnemy>("RecordingEnemy");
    Engine::AssetDatabase& db = runtime.Get<Engine::AssetDatabase>();
    db.AddMemoryFile("clips/GridHide.json", Clip("GridHide"));
    db.AddMemoryFile("ui/Picker.json", kPicker);
    // The disguises are bare templates; their icons are the shipped ones.
    for (const char* prop : {"bush", "bench", "traffic_cone"})
      db.AddMemoryFile(std::string("props/") + prop + ".json",
                       std::string(R"({"kind": "template", "name": ")") + prop + R"("})");
    // A guard, then a camera, with three options each.
    const std::string guard = StageObjectFile(
        "Guard", "People", Option("bush", "Invisible") + ", " + Option("bench", "Controversial") + ", " +
                               Option("traffic_cone", "Visible"));
    const std::string camera = StageObjectFile(
        "Camera", "Camera", Option("bench", "Invisible") + ", " + Option("bush", "Invisible") + ", " +
                                Option("traffic_cone", "Visible"));
    db.AddMemoryFile("levels/Guarded.json", R"({"kind": "template", "name": "Guarded",
      "components": [{"type": "MainMechanicLevel", "fields": {"finishScreenUIPrefab": "ui/Win.json",
                     "stages": ["Guard", "Camera"], "endPoint": "End"}}],
      "children": [)" + guard + ", " + camera + R"(, {"name": "End", "transform": {"localPosition": [0, 0, 20]}}]})");
    db.AddMemoryFile("groups/Main.json", R"({"kind": "LevelGroup", "fields": {"levels": ["levels/Guarded.json"]}})");
  }

  // The mechanic spawns the level and the start screen is tapped.
  void StartLevel() {
    auto tpl = runtime.Get<Engine::AssetDatabase>().Load<Engine::Template>("mechanics/Main.json");
    ASSERT_NE(tpl, nullptr);
    mechanic = tpl->InstantiateAs<MainMechanic>();
    ASSERT_NE(mechanic, nullptr);
    canvas = dynamic_cast<MainMechanicCanvas*>(mechanic->MechanicCanvas());
    ASSERT_NE(canvas, nullptr);
    mechanic->LC_SetSettings(false, true, false);
    ASSERT_NE(Level(), nullptr);
    Level()->OnStageComplete.Subscribe([this](int n) { completedStages.push_back(n); });
    Frames(1);
    canvas->mainStartScreen->HideButton();
  }
  MainMechanicLevel* Level() { return dynamic_cast<MainMechanicLevel*>(mechanic->CurrentLevel()); }
  Stage& StageAt(int i) { return *Level()->stages[static_cast<size_t>(i)].Get(); }
  RecordingEnemy& WatcherOf(Stage& stage) { return *dynamic_cast<RecordingEnemy*>(stage.enemy.Get()); }
  size_t PickersShown() { return canvas->baseButtonTemplate->ChildCount(); }
  // The reports since the level's start (a start completed at once).
  Strings StageReports() {
    Strings all = Reports();
    EXPECT_GE(all.size(), 2u);
    if (all.size() < 2) return all;
    EXPECT_EQ(Strings(all.begin(), all.begin() + 2), (Strings{"StartStage(-1)", Completion()}));
    return Strings(all.begin() + 2, all.end());
  }
  // A completion report of this level (size: stages + 3).
  std::string Completion() { return "CompleteStage(" + std::to_string(Level()->StagesCount() + 3) + ", -1, -1)"; }
  // What the thief learns through a handler, in order.
  struct Listener {
    Strings heard;
    void Attach(StageHandler& handler) {
      handler.OnSelectVisual.Subscribe([this](int32_t i) { heard.push_back("select " + std::to_string(i)); });
      handler.OnFoundPlayer.Subscribe([this](TypeCreature t) { heard.push_back("found " + std::to_string(int(t))); });
      handler.OnFailStage.Subscribe([this](TypeCreature t) { heard.push_back("fail " + std::to_string(int(t))); });
      handler.OnEndStage.Subscribe([this] { heard.push_back("end"); });
    }
  };
  static void Tap(ProcessTemplate& picker, int button) { picker.buttons[static_cast<size_t>(button)]->Button_Click(); }
  static bool Hiding(ProcessTemplate& picker) {
    return picker.processAnimation && picker.processAnimation->IsPlaying("GridHide");
  }
};

TEST_F(StageFlow, EnteringActivatesOnceWithThePickerTheDisguisesAndTheWatchersSearch) {
  StartLevel();
  Stage& stage = StageAt(0);
  EXPECT_EQ(stage.CanvasControl(), canvas);
  EXPECT_EQ(PickersShown(), 0u) << "no picker before the thief enters";
  EXPECT_EQ(WatcherOf(stage).searches, 0);

  std::shared_ptr<StageHandler> handler = stage.Activate();
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(StageReports(), Strings{"StartStage(-1)"});
  EXPECT_EQ(WatcherOf(stage).searches, 1);
  EXPECT_EQ(handler->EnemyKiller(), stage.enemy.Get());
  EXPECT_EQ(handler->NextStagePosition(), stage.GetTransform().Find("Next"));

  // The picker: one copy under the canvas's picker row, icons in option order.
  ASSERT_EQ(PickersShown(), 1u);
  ProcessTemplate* picker = stage.ButtonSpawnTemplate();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->GetTransform().Parent(), canvas->baseButtonTemplate.Get());
  Strings icons;
  for (const auto& button : picker->buttons) icons.push_back(button->icon->sprite.path);
  EXPECT_EQ(icons, (Strings{"sprites/props/bush.sprite.json", "sprites/props/bench.sprite.json",
                            "sprites/props/traffic_cone.sprite.json"}));

  // The disguises, index for index with the buttons.
  ASSERT_EQ(handler->StageObjects().size(), 3u);
  Strings templates;
  std::vector<PlayerStatus> statuses;
  for (const auto& disguise : handler->StageObjects()) {
    templates.push_back(disguise.TransformationObject() ? disguise.TransformationObject()->Path() : "-");
    statuses.push_back(disguise.TransformationChangedStatus());
  }
  EXPECT_EQ(templates, (Strings{"props/bush.json", "props/bench.json", "props/traffic_cone.json"}));
  EXPECT_EQ(statuses, (std::vector<PlayerStatus>{PlayerStatus::Invisible, PlayerStatus::Controversial, PlayerStatus::Visible}));

  // Entering again: nothing new.
  EXPECT_EQ(stage.Activate(), nullptr);
  EXPECT_EQ(PickersShown(), 1u);
  EXPECT_EQ(StageReports(), Strings{"StartStage(-1)"});
  EXPECT_EQ(WatcherOf(stage).searches, 1);
  EXPECT_EQ(stage.CurrentHandler(), handler.get());
}

TEST_F(StageFlow, PickerTapsReachTheThiefAsOptionIndicesWithMinusOneForTheHumanForm) {
  StartLevel();
  std::shared_ptr<StageHandler> handler = StageAt(0).Activate();
  ASSERT_NE(handler, nullptr);
  Listener thief;
  thief.Attach(*handler);
  ProcessTemplate& picker = *StageAt(0).ButtonSpawnTemplate();
  Tap(picker, 0);  // select
  Tap(picker, 2);  // reselect
  Tap(picker, 2);  // clear
  Tap(picker, 1);
  EXPECT_EQ(thief.heard, (Strings{"select 0", "select 2", "select -1", "select 1"}));
  EXPECT_EQ(StageReports(), Strings{"StartStage(-1)"}) << "choices are not progress";
}

TEST_F(StageFlow, AKnockOutHidesThePickerAndTheThiefsEndOfTheHandlerCompletesTheStage) {
  Engine::LogCapture log;
  StartLevel();
  Stage& stage = StageAt(0);
  std::shared_ptr<StageHandler> handler = stage.Activate();
  ASSERT_NE(handler, nullptr);
  Strings order;
  stage.OnStageComplete.Subscribe([&](Stage* s) { order.push_back(s == &stage ? "OnStageComplete(this)" : "other"); });
  stage.OnComplete.Subscribe([&] { order.push_back("OnComplete"); });
  ProcessTemplate* picker = stage.ButtonSpawnTemplate();
  Tap(*picker, 1);

  WatcherOf(stage).OnDead.Invoke();  // the thief's touch put the guard out of action
  EXPECT_EQ(log.Count("HIDE BUTOTONS"), 1u);
  EXPECT_FALSE(stage.IsActive());
  EXPECT_EQ(stage.ButtonSpawnTemplate(), nullptr);
  EXPECT_TRUE(Hiding(*picker));
  for (const auto& button : picker->buttons) EXPECT_FALSE(button->IsActive()) << "a hidden picker takes no taps";
  EXPECT_TRUE(picker->buttons[1]->IsChecked()) << "its look stays as it was";
  EXPECT_TRUE(order.empty()) << "the stage completes when the thief ends the handler";
  EXPECT_EQ(StageReports(), Strings{"StartStage(-1)"});

  handler->EndStage();  // the thief's hit, in the same step
  EXPECT_EQ(order, (Strings{"OnStageComplete(this)", "OnComplete"}));
  EXPECT_EQ(completedStages, std::vector<int>{1});
  EXPECT_EQ(StageReports(), (Strings{"StartStage(-1)", "CompleteStage(5, -1, -1)"}));

  // Walking out of the volume afterwards ends the handler again: nothing more.
  handler->EndStage();
  EXPECT_EQ(order.size(), 2u);
  EXPECT_EQ(StageReports().size(), 2u);
  EXPECT_EQ(stage.Activate(), nullptr);
  EXPECT_EQ(log.Count("HIDE BUTOTONS"), 1u);

  Frames(125);  // the picker removes itself 2 s after it was hidden
  EXPECT_EQ(PickersShown(), 0u);
}

TEST_F(StageFlow, LeavingTheVolumeCompletesTheStageAndItsPickerWhileTheWatcherStillSearches) {
  Engine::LogCapture log;
  StartLevel();
  Stage& stage = StageAt(0);
  std::shared_ptr<StageHandler> handler = stage.Activate();
  ASSERT_NE(handler, nullptr);
  ProcessTemplate* picker = stage.ButtonSpawnTemplate();

  handler->EndStage();  // the thief walked out
  EXPECT_EQ(completedStages, std::vector<int>{1});
  EXPECT_EQ(StageReports(), (Strings{"StartStage(-1)", "CompleteStage(5, -1, -1)"}));
  EXPECT_TRUE(Hiding(*picker)) << "the picker still showing is completed now";
  EXPECT_EQ(stage.ButtonSpawnTemplate(), nullptr);
  EXPECT_EQ(log.Count("HIDE BUTOTONS"), 0u) << "leaving is not a hide";
  EXPECT_EQ(stage.Activate(), nullptr) << "a stage activates once";

  // The watcher, put out of action later, hides nothing twice.
  WatcherOf(stage).OnDead.Invoke();
  EXPECT_EQ(log.Count("HIDE BUTOTONS"), 1u);
  EXPECT_EQ(completedStages, std::vector<int>{1});
  EXPECT_EQ(StageReports().size(), 2u);
}

TEST_F(StageFlow, AFoundThiefIsToldAndACatchFailsTheStageOnceHidingThePicker) {
  Engine::LogCapture log;
  StartLevel();
  Stage& stage = StageAt(0);
  std::shared_ptr<StageHandler> handler = stage.Activate();
  ASSERT_NE(handler, nullptr);
  Listener thief;
  thief.Attach(*handler);
  int fails = 0;
  stage.OnFail.Subscribe([&] { ++fails; });
  ProcessTemplate* picker = stage.ButtonSpawnTemplate();

  WatcherOf(stage).OnFindPlayer.Invoke(TypeCreature::People);
  EXPECT_EQ(thief.heard, Strings{"found 0"});
  EXPECT_TRUE(stage.IsActive()) << "being found alone hides nothing";
  EXPECT_EQ(StageReports(), Strings{"StartStage(-1)"});

  WatcherOf(stage).OnReadyKillPlayer.Invoke(TypeCreature::People);  // the catch
  WatcherOf(stage).OnReadyKillPlayer.Invoke(TypeCreature::People);  // the strike on touch repeats it
  EXPECT_EQ(fails, 1);
  EXPECT_EQ(thief.heard, (Strings{"found 0", "fail 0"}));
  EXPECT_EQ(StageReports(), (Strings{"StartStage(-1)", "FailStage(-1, -1)", "OverrideStage(0)"}));
  EXPECT_FALSE(stage.IsActive());
  EXPECT_TRUE(Hiding(*picker));
  EXPECT_EQ(log.Count("HIDE BUTOTONS"), 1u);
  Tap(*picker, 0);
  EXPECT_EQ(thief.heard.size(), 2u) << "no choice after the catch";

  // The thief ending the handler afterwards does not pass a failed stage.
  handler->EndStage();
  EXPECT_TRUE(completedStages.empty());
  EXPECT_EQ(StageReports().size(), 3u);
  EXPECT_EQ(thief.heard.back(), "end");
}

TEST_F(StageFlow, AFailureAfterTheKnockOutHidesNothingAgainButStillReachesLevelAndThief) {
  Engine::LogCapture log;
  StartLevel();
  Stage& stage = StageAt(1);  // the camera
  std::shared_ptr<StageHandler> handler = stage.Activate();
  ASSERT_NE(handler, nullptr);
  Listener thief;
  thief.Attach(*handler);
  WatcherOf(stage).OnDead.Invoke();
  WatcherOf(stage).OnReadyKillPlayer.Invoke(TypeCreature::Camera);
  EXPECT_EQ(log.Count("HIDE BUTOTONS"), 1u);
  EXPECT_EQ(thief.heard, Strings{"fail 2"});
  EXPECT_EQ(StageReports(), (Strings{"StartStage(-1)", "FailStage(-1, -1)", "OverrideStage(0)"}));
}

TEST_F(StageFlow, AWonLevelReportsEachStagesStartAndPassInRouteOrder) {
  StartLevel();
  std::shared_ptr<StageHandler> guard = StageAt(0).Activate();
  ASSERT_NE(guard, nullptr);
  WatcherOf(StageAt(0)).OnDead.Invoke();
  guard->EndStage();  // knocked out
  std::shared_ptr<StageHandler> camera = StageAt(1).Activate();
  ASSERT_NE(camera, nullptr);
  camera->EndStage();  // walked past
  mechanic->player->OnLevelComplete.Invoke(true);
  Frames(2);
  EXPECT_EQ(completedStages, (std::vector<int>{1, 2}));
  EXPECT_EQ(StageReports(), (Strings{"StartStage(-1)", "CompleteStage(5, -1, -1)", "StartStage(-1)",
                                     "CompleteStage(5, -1, -1)", "CompleteStage(5, -1, -1)"}));
}

TEST_F(StageFlow, TheDebugEntryActivatesTheStageAsTheThiefWould) {
  Engine::LogCapture log;
  StartLevel();
  StageAt(0).Test();
  EXPECT_TRUE(log.Contains("TEST"));
  EXPECT_NE(StageAt(0).CurrentHandler(), nullptr);
  EXPECT_EQ(PickersShown(), 1u);
  StageAt(0).Test();
  EXPECT_EQ(PickersShown(), 1u);
  EXPECT_EQ(WatcherOf(StageAt(0)).searches, 1);
}

TEST_F(StageFlow, UnloadingTheLevelRemovesItsPickersShownOrHidden) {
  StartLevel();
  std::shared_ptr<StageHandler> guard = StageAt(0).Activate();
  ASSERT_NE(guard, nullptr);
  guard->EndStage();  // walked past the guard: its picker waits 2 s to remove itself
  std::shared_ptr<StageHandler> camera = StageAt(1).Activate();
  ASSERT_NE(camera, nullptr);
  ASSERT_EQ(PickersShown(), 2u);

  // The guard, still searching, catches the thief while the camera's picker
  // shows; the level is lost and the next one comes before the guard's
  // picker is gone, killing its wait with every other tween.
  WatcherOf(StageAt(0)).OnReadyKillPlayer.Invoke(TypeCreature::People);
  EXPECT_NE(StageAt(1).ButtonSpawnTemplate(), nullptr);
  Engine::Tweens().KillAllExcept({"DontKill"});
  mechanic->LC_ReloadMechanic();
  Frames(1);
  EXPECT_EQ(PickersShown(), 0u) << "no picker of the old level stays on the canvas";

  // The thief may still hold a handler of the old level: it stays harmless.
  camera->EndStage();
  camera.reset();
}

// The thief's body as the trigger module will see it: on entering a volume
// tagged "Stage" it activates that stage and keeps the handler.
class EnteringThief : public Engine::Component {
 public:
  std::shared_ptr<StageHandler> handler;
  int stageEntries = 0;
  void OnTriggerEntered(Engine::Collider& other) override {
    if (!other.GetGameObject().CompareTag("Stage")) return;
    ++stageEntries;
    if (auto* stage = other.GetGameObject().GetComponent<Stage>())
      if (auto h = stage->Activate()) handler = h;
  }
};

TEST_F(StageFlow, TheShippedParkStageActivatesWhenTheThiefWalksIntoItsVolume) {
  Engine::RegisterType<EnteringThief>("EnteringThief");
  Engine::AssetDatabase& db = runtime.Get<Engine::AssetDatabase>();
  db.AddMemoryFile("levels/Park.json", R"({"kind": "template", "name": "Park",
    "components": [{"type": "MainMechanicLevel", "fields": {"finishScreenUIPrefab": "ui/Win.json",
                   "stages": ["First"], "endPoint": "End"}}],
    "children": [{"template": "stages/ParkGuardStage.json", "name": "First", "transform": {"localPosition": [0, 0, 6]}},
                 {"name": "End", "transform": {"localPosition": [0, 0, 20]}}]})");
  db.AddMemoryFile("groups/Main.json", R"({"kind": "LevelGroup", "fields": {"levels": ["levels/Park.json"]}})");
  StartLevel();
  Stage& stage = StageAt(0);
  ASSERT_NE(stage.enemy.Get(), nullptr);
  EXPECT_EQ(stage.enemy->TypeCreature(), TypeCreature::People);

  Engine::GameObject* body = Engine::GameObject::Create("Thief");
  body->SetTag("Player");
  body->AddComponent<Engine::CapsuleCollider>();
  body->AddComponent<Engine::Rigidbody>()->SetKinematic(true);
  auto* thief = body->AddComponent<EnteringThief>();
  Frames(3);
  EXPECT_EQ(thief->stageEntries, 0) << "the thief starts outside the volume";
  body->GetTransform().SetPosition({0, 0, 6});
  Frames(3);
  EXPECT_EQ(thief->stageEntries, 1);
  ASSERT_NE(thief->handler, nullptr);
  EXPECT_EQ(StageReports(), Strings{"StartStage(-1)"});
  EXPECT_EQ(thief->handler->NextStagePosition()->Position().z, 13) << "the stage's next position, beyond the volume";

  // Its picker offers the three Park disguises, button for option.
  ProcessTemplate* picker = stage.ButtonSpawnTemplate();
  ASSERT_NE(picker, nullptr);
  ASSERT_EQ(picker->buttons.size(), stage.stageObjects.size());
  std::vector<PlayerStatus> statuses;
  for (size_t i = 0; i < stage.stageObjects.size(); ++i) {
    const auto& option = stage.stageObjects[i];
    EXPECT_NE(option.TransformationObject().TransformationObject(), nullptr) << option.Name();
    EXPECT_EQ(picker->buttons[i]->icon->sprite.Get(), option.TransformationObjectIcon().sprite.Get()) << option.Name();
    statuses.push_back(thief->handler->StageObjects()[i].TransformationChangedStatus());
  }
  EXPECT_EQ(statuses, (std::vector<PlayerStatus>{PlayerStatus::Invisible, PlayerStatus::Controversial, PlayerStatus::Visible}));
  Strings heard;
  thief->handler->OnSelectVisual.Subscribe([&](int32_t i) { heard.push_back(std::to_string(i)); });
  Tap(*picker, 0);
  Tap(*picker, 0);
  EXPECT_EQ(heard, (Strings{"0", "-1"}));

  // Out and back in: the stage has activated once.
  body->GetTransform().SetPosition({0, 0, -5});
  Frames(3);
  body->GetTransform().SetPosition({0, 0, 6});
  Frames(3);
  EXPECT_EQ(thief->stageEntries, 2);
  EXPECT_EQ(PickersShown(), 1u);
  EXPECT_EQ(StageReports(), Strings{"StartStage(-1)"});
}

// Stages built in code, without the parts content may miss.
struct LoneStage : testing::Test, Fixture {
  Stage* stage = Engine::GameObject::Create("Lone")->AddComponent<Stage>();
};

TEST_F(LoneStage, WithoutCanvasOrWatcherItStillActivatesAndSaysWhatIsMissing) {
  Engine::LogCapture log;
  stage->SetCanvasControl(nullptr);
  EXPECT_TRUE(log.Contains("stage Lone has no watcher"));
  int starts = 0;
  stage->OnStartStage.Subscribe([&] { ++starts; });
  std::shared_ptr<StageHandler> handler = stage->Activate();
  ASSERT_NE(handler, nullptr) << "the thief still gets a handler, to walk on and end the stage";
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(log.Contains("stage Lone activated without a mechanic canvas"));
  EXPECT_TRUE(log.Contains("stage Lone activated without a watcher"));
  EXPECT_EQ(stage->ButtonSpawnTemplate(), nullptr);
  int completions = 0;
  stage->OnComplete.Subscribe([&] { ++completions; });
  handler->EndStage();
  EXPECT_EQ(completions, 1);
}

TEST_F(LoneStage, WatcherEventsBeforeTheThiefEntersAreHarmless) {
  Engine::LogCapture log;
  auto* watcher = Engine::GameObject::Create("Guard")->AddComponent<Enemy>();
  stage->enemy = watcher;
  stage->SetCanvasControl(nullptr);
  int fails = 0;
  stage->OnFail.Subscribe([&] { ++fails; });
  watcher->OnFindPlayer.Invoke(TypeCreature::Dog);
  watcher->OnReadyKillPlayer.Invoke(TypeCreature::Dog);
  EXPECT_EQ(fails, 1);
  EXPECT_EQ(log.Count("HIDE BUTOTONS"), 0u) << "nothing was shown to hide";
  EXPECT_TRUE(log.Contains("no thief to tell"));
}

}  // namespace
