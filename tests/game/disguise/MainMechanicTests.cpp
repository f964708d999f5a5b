/*
 * Drives the disguise mechanic without the game scene and checks how it ties together the thief,
 * the level, its stages and the canvas. The tests instantiate the mechanic template, let its
 * settings call load a level, tap the start screen and then raise stage and thief events by hand
 * in place of a walked route. Results are read from the recorded player calls, the progress
 * reports, the log and the canvas. Frames are run where an effect is delayed, so their place
 * between the steps matters. The last test needs no mechanic and turns a lone marker toward a
 * moving camera.
 */
#include <gtest/gtest.h>

#include "DisguiseFixture.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/mechanics/disguise/LookAtCameraObject.h"
#include "game/mechanics/disguise/MainMechanic.h"
#include "game/mechanics/disguise/MainMechanicCanvas.h"
#include "game/mechanics/disguise/MainMechanicLevel.h"
#include "game/mechanics/disguise/Stage.h"
#include "game/ui/StartScreenUI.h"
#include "game/ui/WinScreenUI.h"

using namespace DisguiseTest;
using Game::Disguise::MainMechanic;
using Game::Disguise::MainMechanicCanvas;
using Game::Disguise::MainMechanicLevel;
using Game::Disguise::Stage;
using Strings = std::vector<std::string>;

namespace {

// The mechanic, player and canvas pointers are set once by Create and stay good across a reload.
// The level does not, so Level() looks it up on each call.
struct MainMechanicFlow : testing::Test, Fixture {
  MainMechanic* mechanic = nullptr;
  RecordingPlayer* player = nullptr;
  MainMechanicCanvas* canvas = nullptr;
  std::vector<int> completedStages;  // what the level tells its listeners

  // The mechanic template instantiated, as the life-cycle module does.
  void Create() {
    auto tpl = runtime.Get<Engine::AssetDatabase>().Load<Engine::Template>("mechanics/Main.json");
    ASSERT_NE(tpl, nullptr);
    mechanic = tpl->InstantiateAs<MainMechanic>();
    ASSERT_NE(mechanic, nullptr);
    player = dynamic_cast<RecordingPlayer*>(mechanic->player.Get());
    canvas = dynamic_cast<MainMechanicCanvas*>(mechanic->MechanicCanvas());
    ASSERT_NE(player, nullptr);
    ASSERT_NE(canvas, nullptr);
  }
  // What the life-cycle module does: configure the mechanic, which loads its level.
  void Spawn() {
    Create();
    ASSERT_NE(mechanic, nullptr);
    mechanic->LC_SetSettings(false, true, false);
    // There is no level to subscribe to until LC_SetSettings has loaded one. The subscription
    // belongs to that level alone, so completedStages hears nothing from the level that follows a
    // reload.
    Level()->OnStageComplete.Subscribe([this](int n) { completedStages.push_back(n); });
  }
  MainMechanicLevel* Level() { return dynamic_cast<MainMechanicLevel*>(mechanic->CurrentLevel()); }
  Stage* StageAt(int i) { return Level()->stages[static_cast<size_t>(i)].Get(); }
  void TapStart() { canvas->mainStartScreen->HideButton(); }
  bool Playing(const char* clip) { return canvas->proccessAnimation->IsPlaying(clip); }
  // Raises a whole stage visit in the order start, stage done, finished. One call adds one number
  // to completedStages and one start and completion pair to the reports.
  void Pass(Stage* stage) {
    stage->OnStartStage.Invoke();
    stage->OnStageComplete.Invoke(stage);
    stage->OnComplete.Invoke();
  }
};

TEST_F(MainMechanicFlow, AWonLevelSetsUpTheThiefAndBarReportsEveryStageAndPaysItsReward) {
  Engine::LogCapture log;
  Spawn();
  ASSERT_NE(Level(), nullptr);
  EXPECT_EQ(player->calls, Strings{"Init"});
  EXPECT_TRUE(Playing("ProccessStart"));
  EXPECT_TRUE(log.Contains("INIT PROCCESS"));
  EXPECT_FLOAT_EQ(canvas->levelProcess->PathLength(), 10) << "the bar measures from the thief to the level's end point";
  EXPECT_TRUE(Reports().empty()) << "nothing is reported before the start";
  for (int i = 0; i < 2; ++i) EXPECT_EQ(StageAt(i)->CanvasControl(), canvas) << "stage " << i << " has the canvas";

  Frames(1);  // the level reports "loaded"; the start screen takes its press
  TapStart();
  EXPECT_EQ(player->calls, (Strings{"Init", "StartGame"}));
  EXPECT_EQ(Reports(), (Strings{"StartStage(-1)", "CompleteStage(5, -1, -1)"})) << "a start completed at once; size 2 + 3";

  Pass(StageAt(0));
  Pass(StageAt(1));
  // Listeners get one-based numbers: the stages at index 0 and 1 arrive as 1 and 2.
  EXPECT_EQ(completedStages, (std::vector<int>{1, 2}));
  player->OnLevelComplete.Invoke(true);  // the finish
  EXPECT_TRUE(Level()->IsComplete());
  auto* win = dynamic_cast<Game::UI::Screen::WinScreenUI*>(canvas->CurrentFinishScreen());
  EXPECT_EQ(win, nullptr) << "the win screen shows after the finish delay, not at once";
  EXPECT_FALSE(Playing("ProccessEnd"));
  // Lets the finish delay run out. The cast is then repeated, because the first one looked before
  // the screen existed.
  Frames(2);
  win = dynamic_cast<Game::UI::Screen::WinScreenUI*>(canvas->CurrentFinishScreen());
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->CoinsCount(), 250);
  EXPECT_TRUE(Playing("ProccessEnd"));
  EXPECT_TRUE(log.Contains("FINISH PROCCESS"));
  EXPECT_FLOAT_EQ(canvas->levelProcess->fill->FillAmount(), 1);

  // Two stages won without failure: 2 + 1 starts and 2 + 2 completions.
  EXPECT_EQ(Reports(), (Strings{"StartStage(-1)", "CompleteStage(5, -1, -1)", "StartStage(-1)", "CompleteStage(5, -1, -1)",
                                "StartStage(-1)", "CompleteStage(5, -1, -1)", "CompleteStage(5, -1, -1)"}));

  // The next level: the thief is reset, then set up again.
  mechanic->LC_ReloadMechanic();
  // The list is cumulative. It ends at the second Init with no second StartGame, because the new
  // level's start screen has not been tapped.
  EXPECT_EQ(player->calls, (Strings{"Init", "StartGame", "ClearPlayer", "Init"}));
  ASSERT_NE(Level(), nullptr);
  EXPECT_EQ(Level()->StagesCount(), 0);

  // The order is the point here: the old level is unloaded before the thief is cleared, and the
  // thief is set up before the bar in each level. The second load ends at "RESET" without "level
  // loaded", since no frame has run after the reload.
  EXPECT_EQ(Timeline(log), (Strings{
      "GAME_CYCLE:: NEW Mechanic GROUP", "GAME_CYCLE:: init level", "GAME_CYCLE:: Load level Level (MainMechanicLevel)",
      "player Init", "INIT PROCCESS", "RESET", "GAME_CYCLE:: level loaded",
      "GAME_CYCLE:: Start Game", "player StartGame", "GAME_CYCLE:: start level",
      "GAME_CYCLE:: end level win", "GAME_CYCLE:: Level COMPLETE", "FINISH PROCCESS",
      "GAME_CYCLE:: Reload Mechanic", "GAME_CYCLE:: unload level", "GAME_CYCLE:: Unload level Level (MainMechanicLevel)",
      "player ClearPlayer", "GAME_CYCLE:: init level", "GAME_CYCLE:: Load level Level (MainMechanicLevel)",
      "player Init", "INIT PROCCESS", "RESET"}));
}

TEST_F(MainMechanicFlow, ALostLevelReportsOnlyTheStageFailureAndLeavesTheBarFollowing) {
  Spawn();
  Frames(1);
  TapStart();
  Frames(40);  // the start marker has filled; the bar follows the thief
  ASSERT_TRUE(canvas->levelProcess->IsFollowing());
  // The stage starts and fails but gets no completion event, so the reports after the start pair
  // must hold no further CompleteStage.
  StageAt(0)->OnStartStage.Invoke();
  StageAt(0)->OnFail.Invoke();
  player->OnLevelComplete.Invoke(false);  // caught
  EXPECT_EQ(Reports(), (Strings{"StartStage(-1)", "CompleteStage(5, -1, -1)", "StartStage(-1)", "FailStage(-1, -1)",
                                "OverrideStage(0)"}));
  // Checked without running a frame: the lose screen is up at once, unlike the win screen with its
  // delay.
  EXPECT_NE(dynamic_cast<Game::UI::Screen::LoseScreenUI*>(canvas->CurrentFinishScreen()), nullptr);
  EXPECT_TRUE(Playing("ProccessEnd")) << "the bar area hides on a loss too";
  EXPECT_TRUE(canvas->levelProcess->IsFollowing()) << "only a win completes the bar";
  EXPECT_LT(canvas->levelProcess->fill->FillAmount(), 1);
  EXPECT_TRUE(completedStages.empty());

  // A second end (the thief also reaching the finish) changes nothing.
  player->OnLevelComplete.Invoke(true);
  // The five reports listed above are still the only ones; a win accepted after the loss would
  // have added a completion.
  EXPECT_EQ(Reports().size(), 5u);
}

TEST_F(MainMechanicFlow, ALevelWithoutStagesReportsALevelSizeOfThree) {
  // The index has to be stored before Spawn, because the level is picked while the mechanic is
  // being configured.
  store->SetInt("LevelPrefabNumber", 1);  // the group's second level
  Spawn();
  ASSERT_EQ(Level()->StagesCount(), 0);
  EXPECT_EQ(Level()->moneyFromComplete, 100) << "the default reward";
  Frames(1);
  TapStart();
  player->OnLevelComplete.Invoke(true);
  Frames(2);
  // The size is the stage count plus 3, here 0 + 3. With no stage pairs in between, only the start
  // pair and the finish's completion remain.
  EXPECT_EQ(Reports(), (Strings{"StartStage(-1)", "CompleteStage(3, -1, -1)", "CompleteStage(3, -1, -1)"}));
  auto* win = dynamic_cast<Game::UI::Screen::WinScreenUI*>(canvas->CurrentFinishScreen());
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->CoinsCount(), 100);
}

TEST_F(MainMechanicFlow, ThePlayersEndOfLevelReachesOnlyTheLevelOfTheMoment) {
  Spawn();
  Frames(1);
  TapStart();
  player->OnLevelComplete.Invoke(true);
  mechanic->LC_ReloadMechanic();
  Frames(1);
  TapStart();
  // Fetched after the reload, as a pointer taken earlier would be to the first level.
  MainMechanicLevel* second = Level();
  ASSERT_FALSE(second->IsComplete());
  player->OnLevelComplete.Invoke(false);
  EXPECT_TRUE(second->IsComplete()) << "the subscription made at creation serves every level";
  // A fresh subscription for each level would make this 2 after the reload, and one end would then
  // be handled twice.
  EXPECT_EQ(player->OnLevelComplete.Count(), 1u) << "subscribed once for the mechanic's life";
}

TEST_F(MainMechanicFlow, AStageFromAnotherLevelHasNoNumberHere) {
  Engine::LogCapture log;
  Spawn();
  // A real Stage on an object of its own, so it is refused only because the level's list does not
  // hold it.
  auto* stranger = Engine::GameObject::Create("Stranger")->AddComponent<Stage>();
  Level()->StageComplete(stranger);
  EXPECT_TRUE(completedStages.empty());
  EXPECT_TRUE(log.Contains("was told of a stage not in its list"));
}

// A picker stand-in: records the icons its Init gets.
class IconRow : public Engine::Component {
 public:
  std::vector<std::string> icons;
  int inits = 0;
  // The canvas hands the icons over through this method, so its name and parameter have to fit
  // that call. It replaces the icons and counts the calls, which makes a repeated Init visible.
  void Init(const std::vector<std::string>& buttonIcons) {
    icons = buttonIcons;
    ++inits;
  }
};

TEST_F(MainMechanicFlow, TheCanvasGivesEachStageItsOwnPickerInThePickerRow) {
  // The type must be registered before the template is instantiated, as the JSON below names its
  // component only by the string "IconRow".
  Engine::RegisterType<IconRow>("IconRow");
  Create();
  auto& db = runtime.Get<Engine::AssetDatabase>();
  db.AddMemoryFile("ui/Row.json", R"({"kind": "template", "name": "Row", "components": [{"type": "IconRow"}]})");
  Engine::TemplateRef<IconRow> row;
  row.asset = db.Load<Engine::Template>("ui/Row.json");
  ASSERT_TRUE(row.Get());
  // The calls go through the interface that stages hold as their canvas control.
  Game::Disguise::IStageCanvasControll& stageCanvas = *canvas;

  IconRow* first = stageCanvas.GetProgressController(row, std::vector<std::string>{"bench", "bush"});
  IconRow* second = stageCanvas.GetProgressController(row, std::vector<std::string>{"lamp"});
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Both calls use the same template, so two different pointers show that a new copy is made each
  // time and no stage shares its picker.
  EXPECT_NE(first, second);
  EXPECT_EQ(first->icons, (Strings{"bench", "bush"}));
  EXPECT_EQ(first->inits, 1);
  EXPECT_EQ(second->icons, Strings{"lamp"});
  EXPECT_EQ(first->GetTransform().Parent(), canvas->baseButtonTemplate.Get());
  EXPECT_EQ(second->GetTransform().Parent(), canvas->baseButtonTemplate.Get());

  Engine::LogCapture log;
  EXPECT_EQ(stageCanvas.GetProgressController(Engine::TemplateRef<IconRow>{}, Strings{}), nullptr);
  EXPECT_TRUE(log.Contains("without a picker template"));
  // Left cleared, so this case has to stay last: the canvas can make no more pickers in this test.
  canvas->baseButtonTemplate = nullptr;
  EXPECT_EQ(stageCanvas.GetProgressController(row, Strings{"x"}), nullptr) << "a picker outside the canvas is no use";
  EXPECT_TRUE(log.Contains("has no picker parent"));
}

TEST(LookAtCameraObject, TurnsItsForwardAxisToTheMainCameraEveryFrame) {
  Engine::Runtime runtime;
  Game::RegisterAllTypes();
  Engine::GameObject* cam = Engine::GameObject::Create("Camera");
  // The component is given no camera reference; the tag marks this one as the main camera.
  cam->SetTag("MainCamera");
  cam->AddComponent<Engine::Camera>();
  cam->GetTransform().SetPosition({10, 0, 0});
  Engine::GameObject* marker = Engine::GameObject::Create("Marker");
  marker->AddComponent<Game::Disguise::LookAtCameraObject>();
  marker->GetTransform().SetPosition({0, 0, 0});
  runtime.RunFrames(1);
  Engine::Vector3 forward = marker->GetTransform().Forward();
  // From (0, 0, 0) to (10, 0, 0) the unit direction is (1, 0, 0), whatever the distance.
  EXPECT_NEAR(forward.x, 1, 1e-4);
  EXPECT_NEAR(forward.z, 0, 1e-4);
  // Moving the camera to (0, 0, -5) makes the expected direction (0, 0, -1). A marker that turned
  // only once, at its start, would still face along x.
  cam->GetTransform().SetPosition({0, 0, -5});
  runtime.RunFrames(1);
  forward = marker->GetTransform().Forward();
  EXPECT_NEAR(forward.z, -1, 1e-4);
  EXPECT_NEAR(forward.y, 0, 1e-4) << "world up stays up";
}

}  // namespace
