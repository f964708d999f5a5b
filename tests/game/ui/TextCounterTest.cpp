// The rolling coin counter: what it shows at once, how a roll runs, and how
// a new roll takes over from the value on screen.
#include <gtest/gtest.h>

#include <climits>

#include "game/CoinWorld.h"
#include "game/ui/TEXT_TextMoneyCounter.h"

namespace CoinTest {
namespace {

using Game::UI::UIElements::Counter::TEXT_TextMoneyCounter;

class TextCounter : public ::testing::Test {
 protected:
  void SetUp() override { counter.moneyCountText = Engine::GameObject::Create("Text")->AddComponent<Engine::Text>(); }
  int Shown() const { return std::stoi(counter.moneyCountText->GetText()); }
  void RunFor(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) rt.Step(kFrame);
  }
  Engine::Runtime rt;
  TEXT_TextMoneyCounter counter;
};

TEST_F(TextCounter, InitShowsAtOnceAndARollReachesItsValueOverItsTime) {
  counter.Init(100, 0.5f);
  EXPECT_EQ(counter.moneyCountText->GetText(), "100");
  counter.ChangeTextValue(0);
  RunFor(0.25f);
  EXPECT_GT(Shown(), 0);
  EXPECT_LT(Shown(), 100);
  EXPECT_EQ(counter.LastMoneyValue(), Shown());
  RunFor(0.3f);
  EXPECT_EQ(counter.moneyCountText->GetText(), "0");
  EXPECT_FALSE(counter.IsRolling());
}

TEST_F(TextCounter, ANewRollStartsFromTheValueOnScreen) {
  counter.Init(0, 1.0f);
  counter.ChangeTextValue(100);
  RunFor(0.5f);
  const int reached = Shown();
  ASSERT_GT(reached, 40);
  ASSERT_LT(reached, 100);
  counter.ChangeTextValue(40);
  rt.Step(kFrame);
  EXPECT_LE(Shown(), reached);
  EXPECT_GT(Shown(), reached - 5) << "no jump back to the old start";
  RunFor(1.1f);
  EXPECT_EQ(Shown(), 40);

  // A value forced onto the screen is where the next roll starts, too.
  counter.ForceChangeTextValue(500);
  counter.ChangeTextValue(510);
  rt.Step(kFrame);
  EXPECT_GE(Shown(), 500);
  EXPECT_LE(Shown(), 510);
}

TEST_F(TextCounter, FormatsWithoutSeparatorsAndALeadingMinus) {
  const std::pair<int, const char*> cases[] = {
      {0, "0"}, {1234567, "1234567"}, {-20, "-20"}, {INT_MIN, "-2147483648"}};
  for (auto [value, text] : cases) {
    counter.ForceChangeTextValue(value);
    EXPECT_EQ(counter.moneyCountText->GetText(), text);
  }
  counter.ForceChangeTextValue(5);
  counter.ChangeTextValue(-20, 0.2f);
  RunFor(0.3f);
  EXPECT_EQ(counter.moneyCountText->GetText(), "-20");
}

}  // namespace
}  // namespace CoinTest
