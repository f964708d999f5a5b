/*
 * Drives a mechanic's canvas through its start and finish screens and checks which screen shows,
 * when a press counts and when the haptics fire. The canvas is built from JSON templates held in
 * memory, and a recording subclass notes the order in which its hooks run. A level goes through
 * ShowStartScreen, AllowStart and a press by HideButton, and a finish screen then ends it. The
 * finish tests go straight from Init to the finish screen.
 */
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "engine/platform/HapticPlugin.h"
#include "engine/ui/CanvasGroup.h"
#include "game/flow/BaseMechanicCanvasController.h"
#include "game/ui/WinScreenUI.h"

using namespace FlowTest;
using Game::UI::Screen::StartScreenUI;

namespace {

// Each hook adds one entry to a single list, so the tests can check the order between different
// hooks as well as their number.
class TestCanvas : public Game::LifeCycle::BaseMechanicCanvasController {
 public:
  std::vector<std::string> calls;

 protected:
  void OnInit(bool first) override { calls.push_back(first ? "init first" : "init"); }
  void OnStartClick() override { calls.push_back("start click"); }
  // A null screen is written as "none", so the hook can record that case too.
  void OnShowStartScreen(StartScreenUI* s) override { calls.push_back("show " + (s ? s->GetGameObject().Name() : "none")); }
  void OnShowFinishScreen(bool win) override { calls.push_back(win ? "shown win" : "shown lose"); }
};

struct MechanicCanvas : testing::Test {
  Install install;
  std::shared_ptr<Engine::Platform::RecordingHaptics> haptics = std::make_shared<Engine::Platform::RecordingHaptics>();
  Engine::Runtime runtime;
  TestCanvas* canvas = nullptr;
  void SetUp() override {
    // The recorder is installed before the canvas exists, and TearDown takes it out again because
    // the installation is shared by the whole process.
    Engine::Platform::Haptics::Install(haptics);
    // The type must be registered before the canvas template is instantiated, since the JSON names
    // its component "TestCanvas".
    Engine::RegisterType<TestCanvas>("TestCanvas");
    Engine::AssetDatabase& db = runtime.Get<Engine::AssetDatabase>();
    db.AddMemoryFile("ui/Win.json", R"({"kind": "template", "name": "Win", "active": false,
                                       "components": [{"type": "WinScreenUI"}]})");
    db.AddMemoryFile("ui/Lose.json", R"({"kind": "template", "name": "Lose", "components": [{"type": "LoseScreenUI"}]})");
    db.AddMemoryFile("ui/Canvas.json", R"({"kind": "template", "name": "Canvas",
      "components": [{"type": "TestCanvas", "fields": {
        "mainStartScreen": "Main", "firstStartScreen": "First", "failScreenUI": "ui/Lose.json",
        "finishScreenPlace": "Screens", "finishDelay": 0.5, "tutorialPlace": "Hints"}}],
      "children": [
        {"name": "First", "active": false, "components": [{"type": "StartScreenUI", "fields": {"hasStartAnimation": false}}]},
        {"name": "Main", "active": false, "components": [{"type": "CanvasGroup"}, {"type": "StartScreenUI"}]},
        {"name": "Screens"}, {"name": "Hints"}]})");
    auto tpl = db.Load<Engine::Template>("ui/Canvas.json");
    ASSERT_NE(tpl, nullptr);
    canvas = tpl->InstantiateAs<TestCanvas>();
    ASSERT_NE(canvas, nullptr);
  }
  void TearDown() override { Engine::Platform::Haptics::Install(nullptr); }
  StartScreenUI* Screen(const char* name) {
    return canvas->GetTransform().Find(name)->GetGameObject().GetComponent<StartScreenUI>();
  }
};

TEST_F(MechanicCanvas, AFirstRunShowsTheFirstStartScreenUntilItsLevelEnds) {
  int starts = 0;
  canvas->OnStartClickHandler.Subscribe([&] { ++starts; });
  canvas->Init(true);
  canvas->ShowStartScreen();
  canvas->AllowStart();
  EXPECT_TRUE(Screen("First")->GetGameObject().ActiveSelf());
  EXPECT_FALSE(Screen("Main")->GetGameObject().ActiveSelf());
  Screen("First")->HideButton();
  EXPECT_EQ(starts, 1);
  // Ending the level is what retires the first-run screen: the next ShowStartScreen picks Main,
  // although Init is not called again.
  canvas->ShowLoseScreen();
  canvas->ClearFinishScreen();
  canvas->ShowStartScreen();
  canvas->AllowStart();
  EXPECT_TRUE(Screen("Main")->GetGameObject().ActiveSelf());
  Screen("Main")->HideButton();
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(canvas->calls, (std::vector<std::string>{"init first", "show First", "start click", "shown lose", "show Main",
                                                     "start click"}));
}

TEST_F(MechanicCanvas, AStartScreenTakesOnePressAndOnlyOnceItsLevelHasLoaded) {
  int starts = 0;
  canvas->OnStartClickHandler.Subscribe([&] { ++starts; });
  canvas->Init(false);
  canvas->ShowStartScreen();
  StartScreenUI* screen = Screen("Main");
  auto* group = screen->GetGameObject().GetComponent<Engine::CanvasGroup>();
  EXPECT_FALSE(group->BlocksRaycasts()) << "taps pass through a screen whose level has not loaded";
  // This press comes before AllowStart. It is dropped and not kept for later, as the count is
  // still 1 after the next two presses.
  screen->HideButton();
  EXPECT_EQ(starts, 0);
  canvas->AllowStart();
  EXPECT_TRUE(group->BlocksRaycasts());
  screen->HideButton();
  // The second press finds the screen already used and raises no event.
  screen->HideButton();
  EXPECT_EQ(starts, 1);
  EXPECT_FALSE(group->BlocksRaycasts()) << "taps during the fade pass through";
  // The next level's screen is closed again until that level has loaded.
  canvas->ShowStartScreen();
  screen->HideButton();
  EXPECT_EQ(starts, 1);
  canvas->AllowStart();
  screen->HideButton();
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(canvas->calls, (std::vector<std::string>{"init", "show Main", "start click", "show Main", "start click"}));
}

TEST_F(MechanicCanvas, AWinScreenAppearsAfterTheFinishDelayAndALoseScreenAtOnce) {
  canvas->Init(false);
  auto win = runtime.Get<Engine::AssetDatabase>().Load<Engine::Template>("ui/Win.json");
  Game::UI::Screen::WinScreenUI* screen = canvas->ShowFinishScreen(win.get());
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->GetGameObject().ActiveSelf()) << "created hidden at once";
  EXPECT_TRUE(haptics->Recorder().Calls().empty());
  // The finishDelay of 0.5 s ends between frame 25 and frame 35, so the screen is checked once on
  // each side of it.
  runtime.RunFrames(25);
  EXPECT_FALSE(screen->GetGameObject().ActiveSelf());
  runtime.RunFrames(10);
  EXPECT_TRUE(screen->GetGameObject().ActiveSelf());
  EXPECT_EQ(canvas->CurrentFinishScreen(), screen);
  // The haptic comes with the screen's appearance and not with the call, as the list was still
  // empty before the frames ran.
  EXPECT_EQ(haptics->Recorder().Calls(), (std::vector<std::string>{"Success()"}));

  canvas->ClearFinishScreen();
  auto* lose = canvas->ShowLoseScreen();
  ASSERT_NE(lose, nullptr);
  EXPECT_TRUE(lose->GetGameObject().ActiveInHierarchy());
  // No frame has run since ShowLoseScreen, so both the screen and its haptic came within the call.
  EXPECT_EQ(haptics->Recorder().Calls().size(), 2u);
}

TEST_F(MechanicCanvas, AMissingWinScreenTemplateIsReported) {
  Engine::LogCapture log;
  canvas->Init(false);
  // A level without a win screen gets null back and a log line, so callers must allow for a null
  // result.
  EXPECT_EQ(canvas->ShowFinishScreen(nullptr), nullptr);
  EXPECT_TRUE(log.Contains("NOT INITIALIZED FINISH SCREEN PREFAB ON LEVEL!!!"));
}

}  // namespace
