// The autoplay bot's choice in a bonus stage: to win it hits the hidden
// thieves and lets innocent objects pass; to lose, the other way round; it
// never taps a button that is hidden or already pressed.
#include <gtest/gtest.h>

#include "BonusFixture.h"
#include "game/autoplay/BonusTactic.h"

using namespace BonusTest;
using Game::Autoplay::BonusTactic;
using Game::Autoplay::Goal;

TEST(BonusTactic, HitsWhatTheGoalWantsWhileTheButtonTakesAPress) {
  struct Case {
    Goal goal;
    float stageZ;  // 8: a hidden thief; 28: an innocent object
    bool tap;
  };
  for (const Case& c : {Case{Goal::Win, 8, true}, Case{Goal::Win, 28, false}, Case{Goal::Lose, 8, false},
                        Case{Goal::Lose, 28, true}}) {
    SCOPED_TRACE(std::string(c.goal == Goal::Win ? "win" : "lose") + " at z " + std::to_string(c.stageZ));
    Fixture f;
    f.Spawn(false);
    BonusTactic tactic(c.goal);
    EXPECT_EQ(tactic.Decide(*f.mechanic), nullptr) << "before any stage";
    f.Walk(c.stageZ);
    Engine::GameObject* tap = tactic.Decide(*f.mechanic);
    EXPECT_EQ(tap, c.tap ? &f.HitButton() : nullptr);
    if (!tap) continue;
    f.canvas->hitButton->Button_Click();
    EXPECT_EQ(tactic.Decide(*f.mechanic), nullptr) << "a pressed button is not tapped again";
  }
}
