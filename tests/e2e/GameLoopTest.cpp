#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PointerInput.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Preferences.h"
#include "engine/render/FontAtlas.h"
#include "engine/ui/CanvasPainter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/flow/BaseMechanic.h"
#include "game/mechanics/tutorial/TutorialMechanic.h"
#include "game/metagame/PlayerMoneyVisual.h"
#include "game/ui/LoseScreenUI.h"
#include "game/ui/StartScreenUI.h"
#include "support/TempFolder.h"

namespace {

const std::string kTutorialCanvas = "Mechanics/TutorialMechanic/MechanicCanvas";

// The game as the app starts it, on the shipped content, in a fresh data folder.
struct Game : testing::Test {
  TestSupport::TempFolder data;
  std::shared_ptr<Engine::Platform::MemoryPreferenceStore> store = std::make_shared<Engine::Platform::MemoryPreferenceStore>();
  Engine::Platform::ScopedPreferences prefs{store};
  Engine::LogCapture log;
  std::unique_ptr<Engine::Runtime> runtime;

  void SetUp() override {
    ::Game::RegisterAllTypes();
    Engine::Platform::DataFolder::Use(data.Path());
    Boot();
  }
  void Boot() {
    runtime.reset();
    runtime = std::make_unique<Engine::Runtime>();
    Engine::UiSystem::Of(*runtime);
    ASSERT_TRUE(Engine::SceneAsset::Load(runtime->Get<Engine::AssetDatabase>(), "scenes/Main.json", runtime->GetScene()));
  }
  void Seconds(float s) { runtime->RunFrames(static_cast<int>(s * 60.0f + 0.5f)); }
  // Waits up to `timeout` seconds for a log line containing `text`.
  bool WaitFor(const std::string& text, float timeout = 10) {
    for (int i = 0; i < static_cast<int>(timeout * 60); ++i) {
      if (log.Contains(text)) return true;
      runtime->Step(1.0f / 60);
    }
    return log.Contains(text);
  }
  // Taps an interface object once it can be hit (up to `timeout` seconds).
  bool Tap(const std::string& path, float timeout = 5) {
    auto& ui = Engine::UiSystem::Of(*runtime);
    for (int i = 0; i < static_cast<int>(timeout * 60); ++i) {
      if (ui.IsHitTestable(path)) {
        bool ok = ui.ClickObject(path);
        runtime->RunFrames(2);
        return ok;
      }
      runtime->Step(1.0f / 60);
    }
    return false;
  }
  // A finger's press and release at the centre of the element at `path`,
  // delivered in the next frame to whatever is hit there (nothing, when the
  // element is transparent to taps).
  void Finger(const std::string& path) {
    Engine::GameObject* go = runtime->GetScene().Find(path);
    ASSERT_NE(go, nullptr) << path;
    auto* rect = dynamic_cast<Engine::RectTransform*>(&go->GetTransform());
    ASSERT_NE(rect, nullptr) << path;
    Engine::Vector2 centre = rect->ScreenRect().Center();
    auto& input = runtime->Get<Engine::PointerInput>();
    input.Press(centre);
    input.Release(centre);
  }
  // Lets the autoplay bot play (win) until a log line containing `text`
  // appears, up to `timeout` seconds; a main level takes the thief a while.
  bool PlayWithTheBotUntil(const std::string& text, float timeout = 120) {
    ::Game::Autoplay::AutoplayBot bot(::Game::Autoplay::Goal::Win);
    for (int i = 0; i < static_cast<int>(timeout * 60) && !log.Contains(text); ++i) {
      runtime->Step(1.0f / 60);
      bot.Update(*runtime);
    }
    return log.Contains(text);
  }
  // Plays the first-run tutorial to its win screen as a player would: a
  // skin and apply, then the script's button in its first and third steps.
  void PlayTheTutorial() {
    ASSERT_TRUE(Tap(kTutorialCanvas + "/FirstStartScreen/SkinMale"));
    ASSERT_TRUE(Tap(kTutorialCanvas + "/FirstStartScreen/Apply"));
    for (const char* step : {"proccessStep 1", "proccessStep 3"}) {
      ASSERT_TRUE(WaitFor(step));
      ASSERT_TRUE(Tap(kTutorialCanvas + "/TapButton"));
    }
    ASSERT_TRUE(WaitFor("SHOW FINISH SCREEN"));
  }
  // Position of the first log line containing `text`; -1 when none.
  long LineOf(const std::string& text) {
    std::vector<std::string> lines = log.Texts();
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(text) != std::string::npos) return static_cast<long>(i);
    return -1;
  }
};

const std::string kTutorialStart = kTutorialCanvas + "/FirstStartScreen";
const std::string kMainStart = "Mechanics/MainMechanic/MechanicCanvas/MainStartScreen";

TEST_F(Game, AFreshInstallPlaysTheTutorialAndAMainLevelThenResumesAfterARestart) {
  ASSERT_TRUE(WaitFor("GAME_CYCLE:: START GAME", 1));
  ASSERT_TRUE(WaitFor("SPAWN TUTORIAL MECHANIC", 1));
  ASSERT_TRUE(WaitFor("GAME_CYCLE:: LOADED NEW MECHANIC", 1));
  // The tutorial's skin screen is up; a skin and apply start the level, whose
  // script ends at the finish with a win and the win screen.
  ASSERT_TRUE(Tap(kTutorialStart + "/SkinMale"));
  ASSERT_TRUE(Tap(kTutorialStart + "/Apply"));
  EXPECT_TRUE(log.Contains("GAME_CYCLE:: start level"));
  for (const char* step : {"proccessStep 1", "proccessStep 3"}) {
    ASSERT_TRUE(WaitFor(step));
    ASSERT_TRUE(Tap(kTutorialCanvas + "/TapButton"));
  }
  ASSERT_TRUE(WaitFor("GAME_CYCLE:: end level win"));
  ASSERT_TRUE(WaitFor("SHOW FINISH SCREEN"));
  EXPECT_EQ(store->GetInt("LevelNumber", -1), 2);
  EXPECT_EQ(store->GetInt("LC_IsFirstLaunch", -1), 0);

  // Collect: the coins fly to the balance, then the next iteration spawns the
  // main mechanic.
  ASSERT_TRUE(Tap("Mechanics/TutorialMechanic/MechanicCanvas/Screens/WinScreen/CollectButton"));
  ASSERT_TRUE(WaitFor("GAME_CYCLE:: END GAME ITERATION"));
  EXPECT_EQ(store->GetInt("PlayerMoneyCount", -1), 100);
  ASSERT_TRUE(WaitFor("SPAWN MAIN MECHANIC"));
  ASSERT_TRUE(WaitFor("GAME_CYCLE:: Load level Park1"));

  // One main level: start, the bot plays Park1 to its win, collect.
  log.Clear();
  ASSERT_TRUE(Tap("Mechanics/MainMechanic/MechanicCanvas/MainStartScreen"));
  ASSERT_TRUE(PlayWithTheBotUntil("SHOW FINISH SCREEN"));
  EXPECT_TRUE(log.Contains("GAME_CYCLE:: end level win"));
  log.Clear();
  ASSERT_TRUE(Tap("Mechanics/MainMechanic/MechanicCanvas/Screens/WinScreen/CollectButton"));
  ASSERT_TRUE(WaitFor("GAME_CYCLE:: Load level Park2"));
  EXPECT_EQ(store->GetInt("PlayerMoneyCount", -1), 200);
  EXPECT_EQ(store->GetInt("LevelNumber", -1), 3);

  // A restart resumes at the same level, with the balance kept.
  log.Clear();
  Boot();
  ASSERT_TRUE(WaitFor("GAME_CYCLE:: Load level Park2", 1));
  EXPECT_FALSE(log.Contains("SPAWN TUTORIAL MECHANIC"));
}

TEST_F(Game, PressesOnTheStartScreenDuringItsFadeStartTheLevelOnce) {
  store->SetInt("LC_IsFirstLaunch", 0);  // past the tutorial: Park1's start screen
  Boot();
  ASSERT_TRUE(WaitFor("GAME_CYCLE:: LOADED NEW MECHANIC", 1));
  ASSERT_TRUE(Tap(kMainStart));
  // The screen fades out over 0.3 s; the player taps twice more meanwhile,
  // and a direct press (keyboard, automation) comes too.
  Finger(kMainStart);
  runtime->RunFrames(4);
  Finger(kMainStart);
  runtime->RunFrames(4);
  runtime->GetScene().Find(kMainStart)->GetComponent<::Game::UI::Screen::StartScreenUI>()->HideButton();
  Seconds(0.5f);
  EXPECT_EQ(log.Count("GAME_CYCLE:: Start Game"), 1u);
  EXPECT_EQ(log.Count("GAME_CYCLE:: start level"), 1u);
}

TEST_F(Game, PressesOnTheSkinScreenDuringItsFadeStartTheTutorialOnceWithTheAppliedSkin) {
  ASSERT_TRUE(WaitFor("GAME_CYCLE:: LOADED NEW MECHANIC", 1));
  ASSERT_TRUE(Tap(kTutorialStart + "/SkinFemale"));
  ASSERT_TRUE(Tap(kTutorialStart + "/Apply"));
  // The screen fades out over 0.35 s; the player taps apply again and the
  // other skin meanwhile.
  Finger(kTutorialStart + "/Apply");
  runtime->RunFrames(4);
  Finger(kTutorialStart + "/SkinMale");
  Seconds(0.5f);
  EXPECT_EQ(log.Count("GAME_CYCLE:: Start Game"), 1u);
  EXPECT_EQ(log.Count("APPLY"), 1u);
  EXPECT_EQ(store->GetInt("IsMaleSkin", -1), 0);
  auto* tutorial = runtime->GetScene().Find("Mechanics/TutorialMechanic")->GetComponent<::Game::Tutorial::TutorialMechanic>();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_EQ(tutorial->SelectedPlayerIndex(), 1) << "a skin tap during the fade changed the playing character";
  EXPECT_FALSE(runtime->GetScene().Find(kTutorialStart)->ActiveInHierarchy()) << "the screen hides after its fade";
}

TEST_F(Game, APressBeforeTheLevelHasLoadedIsNotActedOn) {
  runtime->Step(1.0f / 60);  // the first frame spawns the tutorial level; it loads in the next
  ASSERT_TRUE(log.Contains("GAME_CYCLE:: init level"));
  ASSERT_FALSE(log.Contains("GAME_CYCLE:: level loaded"));
  Finger(kTutorialStart + "/SkinMale");  // behind the closed curtain, in the frame the level was spawned
  Seconds(1);
  ASSERT_TRUE(log.Contains("GAME_CYCLE:: level loaded"));
  auto* tutorial = runtime->GetScene().Find("Mechanics/TutorialMechanic")->GetComponent<::Game::Tutorial::TutorialMechanic>();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_EQ(tutorial->SelectedPlayerIndex(), -1) << "the early press passed through";
  // The skin screen is still there and takes the next presses.
  ASSERT_TRUE(Tap(kTutorialStart + "/SkinMale"));
  ASSERT_TRUE(Tap(kTutorialStart + "/Apply"));
  EXPECT_EQ(log.Count("GAME_CYCLE:: Start Game"), 1u);
  EXPECT_GT(LineOf("GAME_CYCLE:: start level"), LineOf("GAME_CYCLE:: level loaded"));
}

TEST_F(Game, TwoPressesOnRetryEndTheIterationOnce) {
  ASSERT_TRUE(WaitFor("GAME_CYCLE:: LOADED NEW MECHANIC", 1));
  ASSERT_TRUE(Tap(kTutorialStart + "/SkinMale"));
  ASSERT_TRUE(Tap(kTutorialStart + "/Apply"));
  Engine::GameObject* mechanic = runtime->GetScene().Find("Mechanics/TutorialMechanic");
  ASSERT_NE(mechanic, nullptr);
  mechanic->GetComponent<::Game::LifeCycle::BaseMechanic>()->CurrentLevel()->EndLevel(false);
  ASSERT_TRUE(WaitFor("SHOW LOSE SCREEN", 1));
  const std::string retry = "Mechanics/TutorialMechanic/MechanicCanvas/Screens/LoseScreen/RetryButton";
  ASSERT_TRUE(Tap(retry));
  Finger(retry);
  runtime->RunFrames(2);
  runtime->GetScene().Find("Mechanics/TutorialMechanic/MechanicCanvas/Screens/LoseScreen")
      ->GetComponent<::Game::UI::Screen::LoseScreenUI>()
      ->EndGameIteration();
  ASSERT_TRUE(WaitFor("SPAWN MAIN MECHANIC"));
  Seconds(1);
  EXPECT_EQ(log.Count("GAME_CYCLE:: END GAME ITERATION"), 1u);
  EXPECT_EQ(log.Count("SPAWN MAIN MECHANIC"), 1u);
}

TEST_F(Game, QuittingOnTheWinScreenOfAGroupsLastLevelStillGivesTheBonusLevel) {
  // A player at the last level of the first main group.
  store->SetInt("LC_IsFirstLaunch", 0);
  store->SetInt("LevelPrefabNumber", 3);
  store->SetInt("LevelNumber", 5);
  Boot();
  ASSERT_TRUE(WaitFor("GAME_CYCLE:: Load level Park4", 1));
  ASSERT_TRUE(Tap("Mechanics/MainMechanic/MechanicCanvas/MainStartScreen"));
  ASSERT_TRUE(PlayWithTheBotUntil("SHOW FINISH SCREEN"));
  const std::string win = "Mechanics/MainMechanic/MechanicCanvas/Screens/WinScreen/CollectButton";
  ASSERT_TRUE(WaitFor("LevelNumber save value 6!", 1));
  for (int i = 0; i < 300 && !Engine::UiSystem::Of(*runtime).IsHitTestable(win); ++i) runtime->Step(1.0f / 60);
  ASSERT_TRUE(Engine::UiSystem::Of(*runtime).IsHitTestable(win));
  const int balance = store->GetInt("PlayerMoneyCount", -1);

  // The player quits on the win screen without collecting, and starts again.
  log.Clear();
  Boot();
  ASSERT_TRUE(WaitFor("SPAWN BONUS MECHANIC", 1));
  ASSERT_TRUE(WaitFor("GAME_CYCLE:: Load level Street1", 1));
  EXPECT_EQ(store->GetInt("PlayerMoneyCount", -1), balance) << "the uncollected reward is forfeited";
  // The first bonus visit shows the first-run start screen; then the next group.
  ASSERT_TRUE(Tap("Mechanics/BonusMechanic/MechanicCanvas/FirstStartScreen"));
  ASSERT_TRUE(WaitFor("SHOW FINISH SCREEN", 60)) << "the thief walks the whole street";
  ASSERT_TRUE(Tap("Mechanics/BonusMechanic/MechanicCanvas/Screens/WinScreen/CollectButton"));
  ASSERT_TRUE(WaitFor("GAME_CYCLE:: Load level Warehouse1"));
  EXPECT_EQ(store->GetInt("LevelNumber", -1), 7);
}

}  // namespace

namespace {

// The reward number stays in sight while its coins fly to the balance: no
// coin ever covers the drawn digits.
TEST_F(Game, CoinsFlyingFromTheWinScreenNeverCoverTheRewardNumber) {
  ASSERT_TRUE(WaitFor("GAME_CYCLE:: LOADED NEW MECHANIC", 1));
  PlayTheTutorial();
  Seconds(1.0f);
  const std::string screen = "Mechanics/TutorialMechanic/MechanicCanvas/Screens/WinScreen";
  Engine::GameObject* amount = runtime->GetScene().Find(screen + "/Reward/Amount");
  Engine::GameObject* balance = runtime->GetScene().Find("GlobalCanvas/Balance");
  ASSERT_TRUE(amount && balance);
  auto* text = amount->GetComponent<Engine::Text>();
  auto& rect = dynamic_cast<Engine::RectTransform&>(amount->GetTransform());
  auto atlas = runtime->Get<Engine::AssetDatabase>().Load<Engine::FontAtlas>(Engine::CanvasPainter::kDefaultFontFile);
  ASSERT_TRUE(text && atlas);
  // The digits' box as the painter lays out a middle-centred text ("100" is the widest the counter shows).
  Engine::Rect px = rect.ScreenRect();
  float size = static_cast<float>(text->fontSize) * px.height / rect.LocalRect().height;
  float w = atlas->MeasureWidth("100", size), h = atlas->Ascent(size);
  Engine::Rect digits{px.Center().x - w / 2, px.Center().y - h / 2, w, h};

  ASSERT_TRUE(Tap(screen + "/CollectButton"));
  int coinsSeen = 0;
  for (int frame = 0; frame < 120; ++frame) {
    for (Engine::Transform* child : balance->GetTransform().Children()) {
      auto* coin = child->GetGameObject().GetComponent<::Game::Metagame::PlayerMoneyVisual>();
      if (!coin || !child->GetGameObject().ActiveInHierarchy()) continue;
      ++coinsSeen;
      Engine::Rect c = dynamic_cast<Engine::RectTransform&>(*child).ScreenRect();
      bool overlaps = c.XMax() > digits.XMin() && c.XMin() < digits.XMax() && c.YMax() > digits.YMin() && c.YMin() < digits.YMax();
      EXPECT_FALSE(overlaps) << "frame " << frame << ": a coin at (" << c.x << ", " << c.y << ") covers the digits";
      if (overlaps) return;
    }
    runtime->Step(1.0f / 60);
  }
  EXPECT_GT(coinsSeen, 20) << "coins flew";
}

}  // namespace
