// The disguise mechanic as the life-cycle module runs it: spawned from the
// game scene, its levels won and lost through the thief's end of level.
#include <gtest/gtest.h>

#include "DisguiseFixture.h"
#include "engine/assets/SceneAsset.h"
#include "game/flow/GlobalGameController.h"
#include "game/mechanics/disguise/MainMechanic.h"
#include "game/mechanics/disguise/MainMechanicCanvas.h"
#include "game/mechanics/disguise/MainMechanicLevel.h"
#include "game/ui/StartScreenUI.h"

using namespace DisguiseTest;
using Game::Disguise::MainMechanic;
using Game::Disguise::MainMechanicCanvas;
using Game::Disguise::MainMechanicLevel;

namespace {

// The accessors ask the controller again on each call rather than keep a pointer, since the level
// is replaced after a Play. The mechanic's thief carries on from level to level, so its recorded
// calls add up over the whole test.
struct MainMechanicSession : testing::Test, Fixture {
  void SetUp() override {
    store->SetInt("LC_IsFirstLaunch", 0);  // the tutorial has been played
    ASSERT_TRUE(Engine::SceneAsset::Load(runtime.Get<Engine::AssetDatabase>(), "scenes/Game.json", runtime.GetScene()));
    Frames(2);
    ASSERT_NE(Mechanic(), nullptr) << "the main mechanic is spawned";
  }
  Game::GlobalGameController& Controller() { return *Game::GlobalGameController::InstObj(); }
  MainMechanic* Mechanic() {
    return dynamic_cast<MainMechanic*>(Controller().mainWithBonusMechanicModule.CurrentMechanic());
  }
  RecordingPlayer& Player() { return *dynamic_cast<RecordingPlayer*>(Mechanic()->player.Get()); }
  MainMechanicCanvas& Canvas() { return *dynamic_cast<MainMechanicCanvas*>(Mechanic()->MechanicCanvas()); }
  MainMechanicLevel* Level() { return dynamic_cast<MainMechanicLevel*>(Mechanic()->CurrentLevel()); }
  // Start, end as the thief says, leave the result screen, wait for the next level.
  void Play(bool win) {
    // The tap has to come first, as it starts the game. The thief's event is then raised by hand,
    // so no route is walked.
    Canvas().mainStartScreen->HideButton();
    Player().OnLevelComplete.Invoke(win);
    // The win screen comes up only after the finish delay, so these frames pass before the
    // iteration is ended.
    Frames(2);
    Controller().EndGameIteration();
    Frames(60);
  }
  // A missing text gives "-", so a lost label fails the comparison, as "-/2" against "1/2",
  // instead of dereferencing null. The bar itself has to exist.
  std::string BarNumbers() {
    Game::Disguise::ProccessLevel_v2* bar = Canvas().levelProcess.Get();
    return (bar->currLevelText ? bar->currLevelText->GetText() : "-") + "/" +
           (bar->nextLevelText ? bar->nextLevelText->GetText() : "-");
  }
};

TEST_F(MainMechanicSession, AWinMovesTheGameToTheNextLevelAndALossPlaysTheSameLevelAgain) {
  ASSERT_NE(Level(), nullptr);
  EXPECT_EQ(Level()->StagesCount(), 2);
  EXPECT_EQ(Controller().CurrentLevelNumber(), 1);
  EXPECT_EQ(BarNumbers(), "1/2");

  Play(true);
  EXPECT_EQ(Controller().CurrentLevelNumber(), 2);
  EXPECT_EQ(BarNumbers(), "2/3") << "the bar of the next level shows its numbers";
  // The stored number is a zero-based index into the group while the level number counts from 1,
  // so after one win they stand at 1 and 2. The -1 default tells an unwritten key from index 0.
  EXPECT_EQ(store->GetInt("LevelPrefabNumber", -1), 1);
  ASSERT_NE(Level(), nullptr);
  EXPECT_EQ(Level()->StagesCount(), 0) << "the group's second level";
  EXPECT_EQ(Player().calls, (std::vector<std::string>{"Init", "StartGame", "ClearPlayer", "Init"}))
      << "one thief serves both levels";

  Play(false);
  EXPECT_EQ(Controller().CurrentLevelNumber(), 2);
  EXPECT_EQ(store->GetInt("LevelPrefabNumber", -1), 1) << "a lost level is played again";
  ASSERT_NE(Level(), nullptr);
  EXPECT_EQ(Level()->StagesCount(), 0);
}

}  // namespace
