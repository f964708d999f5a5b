// The win screen over a real runtime: the level caption, the reward, and the
// collect button's payout into the balance and on to the next iteration.
#include <gtest/gtest.h>

#include "engine/assets/BoundCall.h"
#include "game/CoinWorld.h"
#include "game/flow/GlobalGameController.h"
#include "game/ui/AnimationButton.h"
#include "game/ui/WinScreenUI.h"

namespace CoinTest {
namespace {

using Game::UI::Screen::WinScreenUI;
using Game::UI::UIElements::Buttons::AnimationButton;

// Counting this line in the log is how the tests see the game move on, so it has to match the
// logged text exactly.
constexpr const char* kEndIteration = "GAME_CYCLE:: END GAME ITERATION";

// A won level's world: level number 5 (so level 4 was just won), the balance
// at 10, and a hidden win screen whose collect button is an AnimationButton
// bound to ButtonClick.
class WinScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    // Stored before the controller exists and runs its first frame, so the level number is in
    // place for anything that reads it at start-up.
    Engine::Platform::Preferences::SetInt("LevelNumber", 5);
    Engine::GameObject::Create("Game")->AddComponent<Game::GlobalGameController>();
    w.rt.Step(kFrame);
    ASSERT_NE(Game::GlobalGameController::InstObj(), nullptr);

    Engine::RectTransform& canvas = NewCanvas();
    Engine::RectTransform& screenRect = NewRect("WinScreen", &canvas);
    screen = &screenRect.GetGameObject();
    // Hidden before the component is added, so every field below is wired by the time Activate
    // shows the screen.
    screen->SetActive(false);
    win = screen->AddComponent<WinScreenUI>();
    win->tbLevelNumber = NewRect("Level", &screenRect).GetGameObject().AddComponent<Engine::Text>();
    win->moneyGetter.moneyCountText =
        NewRect("Reward", &screenRect).GetGameObject().AddComponent<Engine::Text>();
    win->selfAnimation = AddClips(*screen, {"DollarFinish"});
    win->playerMoneyController = w.balance;
    win->playerMoneyChangeModule.spawnMoneyBase = &screenRect;
    win->playerMoneyChangeModule.spawnTime = 0.5f;
    collect = &NewTappable("Collect", screenRect);
    // The method is bound by name, so a tap travels from the button through the bound call to
    // ButtonClick on the screen object. Renaming the method breaks this string without a compile
    // error.
    collect->AddComponent<AnimationButton>()->onClickActions = {Engine::BoundCall{screen, "WinScreenUI.ButtonClick", {}}};
    // Drop what the set-up logged, so the counts in each test cover only its own actions.
    w.log.Clear();
  }
  std::string Reward() const { return win->moneyGetter.moneyCountText->GetText(); }
  bool DollarFinishPlaying() const { return win->selfAnimation->IsPlaying("DollarFinish"); }

  CoinWorld w{10};
  Engine::GameObject* screen = nullptr;
  WinScreenUI* win = nullptr;
  Engine::GameObject* collect = nullptr;
};

TEST_F(WinScreen, ShowsTheLevelJustWonAndTheDefaultReward) {
  win->Activate();
  EXPECT_TRUE(screen->ActiveSelf());
  // The stored number is the level to play next, so the caption shows 5 - 1 = 4.
  EXPECT_EQ(win->tbLevelNumber->GetText(), "LEVEL 4");
  EXPECT_EQ(Reward(), "100");
}

TEST_F(WinScreen, CollectPaysOnceRollsTheRewardAndMovesOnAfterTheFlight) {
  win->SetCoinsCount(60);
  win->Activate();
  EXPECT_EQ(Reward(), "60");
  int clicks = 0;
  win->OnClick.Subscribe([&] { ++clicks; });
  Tap(w.rt, *collect);
  Tap(w.rt, *collect);  // a second press pays nothing more
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(DollarFinishPlaying());
  // The starting 10 plus the reward of 60 makes 70, reached only after frames have run. By then
  // the reward text has rolled from 60 down to 0.
  ASSERT_TRUE(w.RunUntil([&] { return w.balance->PlayerMoneyCount() == 70; }));
  EXPECT_TRUE(DollarFinishPlaying());
  EXPECT_EQ(Reward(), "0");
  EXPECT_EQ(w.log.Count(kEndIteration), 0u) << "the game waits for the callback delay";
  // Enough time for the delayed callback, and for a wrong second payout to show up. The whole
  // reward costs one save, not one for each coin.
  w.RunFor(3.0f);
  EXPECT_EQ(w.balance->PlayerMoneyCount(), 70);
  EXPECT_EQ(CoinWorld::Stored(), 70);
  EXPECT_EQ(w.Saves(), 1u);
  EXPECT_EQ(w.log.Count(kEndIteration), 1u);
}

TEST_F(WinScreen, WithoutSpawnTimeTheLastSpawnStillPlaysDollarFinish) {
  win->playerMoneyChangeModule.spawnTime = 0.0f;
  win->Activate();
  win->ButtonClick();
  // Checked without running a frame: with no spawn time the last spawn happens inside ButtonClick,
  // so the clip must already be playing when it returns.
  EXPECT_TRUE(DollarFinishPlaying());
  w.RunFor(3.0f);
  // No reward was set, so the default applies: 10 + 100 = 110.
  EXPECT_EQ(w.balance->PlayerMoneyCount(), 110);
  EXPECT_EQ(w.log.Count(kEndIteration), 1u);
}

TEST_F(WinScreen, ARewardOfZeroGoesStraightOn) {
  win->SetCoinsCount(0);
  win->Activate();
  int clicks = 0;
  win->OnClick.Subscribe([&] { ++clicks; });
  win->ButtonClick();
  // With nothing to pay there is no flight to wait for, so the iteration ends inside ButtonClick
  // itself. OnClick is still raised once.
  EXPECT_EQ(w.log.Count(kEndIteration), 1u);
  EXPECT_EQ(clicks, 1);
  w.RunFor(1.0f);
  EXPECT_EQ(Reward(), "0");
  // The balance object has one child of its own; a coin in flight would add another.
  EXPECT_EQ(w.balance->GetTransform().ChildCount(), 1u) << "no coin flies";
  EXPECT_FALSE(DollarFinishPlaying());
  EXPECT_EQ(w.Saves(), 0u);
}

}  // namespace
}  // namespace CoinTest
