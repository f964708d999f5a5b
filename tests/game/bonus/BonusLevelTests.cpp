// The bonus level as the player plays it: the answers at each stage, the
// coins a right hit pays, the progress reports, the hit button and its hint,
// and the level's end.
#include <gtest/gtest.h>

#include "BonusFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Preferences.h"
#include "game/mechanics/bonus/Enemy_Bonus.h"
#include "game/metagame/PlayerMoneyController.h"

using namespace BonusTest;

namespace {

int Balance(const Fixture& f) { return f.canvas->PlayerMoneyController()->PlayerMoneyCount(); }

// Presses the hit button, as the interface button would.
void Press(Fixture& f) { f.canvas->hitButton->Button_Click(); }

}  // namespace

// One play of the four stages: a disguised person hit (right), a disguised
// person let pass (wrong), an innocent object hit (wrong), an innocent object
// let pass (right); then the finish.
TEST(BonusLevel, EachAnswerIsReportedRightHitsAlonePayAndTheLevelIsWon) {
  Fixture f;
  f.Spawn(false);
  ASSERT_NE(f.Level(), nullptr);
  const Strings start{"StartStage(-1)", "CompleteStage(7, -1, -1)"};
  EXPECT_EQ(f.Reports(), start) << "the start: a stage start completed at once; level size 4 + 3";

  // Stage 0: the disguised person is hit from inside its volume.
  f.Walk(8);
  f.Walk(11);
  f.ClearReports();
  Press(f);
  f.Seconds(1.2f);  // the turn of 90 degrees at 90 degrees a second, then the hit
  EXPECT_EQ(f.Reports(), (Strings{"CompleteStage(7, -1, -1)"})) << "a right hit completes the stage at the hit";
  EXPECT_EQ(Balance(f), 0) << "the coins come killPeopleDelay after the hit";
  f.Seconds(1.0f);
  EXPECT_TRUE(f.InStage(0, "Target/Person").ActiveSelf()) << "the person is revealed";
  EXPECT_FALSE(f.InStage(0, "Target/Look").ActiveSelf());
  EXPECT_FALSE(f.InStage(0, "Target/Person").GetComponent<Engine::Rigidbody>()->IsKinematic()) << "and falls as a ragdoll";
  f.Seconds(1.5f);
  EXPECT_EQ(Balance(f), 50);
  EXPECT_EQ(f.log.Count("PlayerMoneyCount save value 50!"), 1u) << "the balance is saved once for the payment";
  f.ClearReports();
  f.Walk(14.5f);
  EXPECT_TRUE(f.Reports().empty()) << "leaving a stage answered by a hit reports nothing more";

  // Stage 1: the disguised person is let pass.
  f.Walk(18);
  f.Walk(21);
  f.Walk(24.5f);
  EXPECT_EQ(f.Reports(), (Strings{"StartStage(-1)", "GetCurrentStage()", "FailStage(-1, -1)", "OverrideStage(3)"}))
      << "the stage counter (2 after two completions) moves on by one";
  EXPECT_TRUE(f.InStage(1, "Target/Person").ActiveSelf()) << "the hidden thief shows";
  EXPECT_FALSE(f.InStage(1, "Target/Look").ActiveSelf()) << "in place of its disguise";

  // Stage 2: the innocent object is hit (the thief walks to it first).
  f.ClearReports();
  f.Walk(28);
  Press(f);
  for (int i = 0; i < 120 && !f.thief->IsGoingForTarget(); ++i) f.Frames(1);
  ASSERT_TRUE(f.thief->IsGoingForTarget());
  f.Walk(31);
  EXPECT_EQ(f.Reports(), (Strings{"StartStage(-1)", "GetCurrentStage()", "FailStage(-1, -1)", "OverrideStage(4)"}));
  f.haptics->Recorder().Clear();
  f.Seconds(0.7f);
  EXPECT_EQ(f.haptics->Recorder().Calls(), (Strings{"Warning()"})) << "the object is smashed destroyObjectDelay later";
  EXPECT_FALSE(f.InStage(2, "Target/Person").ActiveSelf()) << "an innocent object hides no one";
  EXPECT_FALSE(f.InStage(2, "Target/Look/Mesh").ActiveSelf()) << "its mesh has shattered";
  EXPECT_GT(f.InStage(2, "Target/Look").GetTransform().ChildCount(), 1u) << "into pieces";
  EXPECT_TRUE(f.InStage(0, "Target/Look/Mesh").ActiveSelf()) << "a knocked-down person's look is hidden whole, not smashed";

  // Stage 3: the innocent object is let pass.
  f.ClearReports();
  f.Walk(38);
  f.Walk(41);
  f.Walk(44.5f);
  EXPECT_EQ(f.Reports(), (Strings{"StartStage(-1)", "CompleteStage(7, -1, -1)"}));
  EXPECT_TRUE(f.InStage(3, "Smile").ActiveSelf()) << "the smile shows";

  // The finish wins whatever the answers were; the next bonus level is next.
  f.ClearReports();
  f.Walk(50);
  EXPECT_EQ(f.outcomes, (std::vector<bool>{true}));
  EXPECT_EQ(f.Reports(), (Strings{"CompleteStage(7, -1, -1)"}));
  EXPECT_EQ(Engine::Platform::Preferences::GetInt("BonusMechanicLevelNumber", -1), 1);
  f.Seconds(3);
  EXPECT_EQ(Balance(f), 50) << "wrong hits and passes pay nothing";
  EXPECT_EQ(f.log.Count("PlayerMoneyCount save value"), 1u);
}

// A target hit once the thief has let it pass (a press after leaving the
// stage) is knocked down, but the stage keeps its answer: nothing more is
// reported.
TEST(BonusLevel, AHitAfterAPassChangesNoAnswer) {
  Fixture f;
  f.Spawn(false);
  f.Walk(8);
  f.Walk(14.5f);  // past the disguised person of stage 0 without a hit
  f.ClearReports();
  f.StageNo(0).Enemy()->Death();
  EXPECT_TRUE(f.Reports().empty());
  EXPECT_FALSE(f.StageNo(0).TrueKill().has_value());
}

// The hit button: shown on a stage's entry, one press per showing, hidden on
// leaving the target's volume; a hidden button takes no press.
TEST(BonusLevel, HitButtonTakesOnePressPerShowing) {
  Fixture f;
  f.Spawn(false);
  int clicks = 0;
  f.canvas->OnHitButtonClick.Subscribe([&] { ++clicks; });
  EXPECT_FALSE(f.HitButton().ActiveSelf()) << "hidden until a stage";
  f.Walk(8);
  EXPECT_TRUE(f.HitButton().ActiveSelf());
  EXPECT_TRUE(f.canvas->hitButton->IsActive());
  f.canvas->hitButton->Button_Click();
  f.canvas->hitButton->Button_Click();
  EXPECT_EQ(clicks, 1) << "a second press while shown is ignored";
  f.canvas->HideHitButton();
  f.canvas->ShowHitButton(false);
  f.canvas->hitButton->Button_Click();
  EXPECT_EQ(clicks, 2) << "hiding and showing re-arms it";

  f.Walk(30);  // enters stage 2 and shows the button again
  f.Walk(31);
  EXPECT_TRUE(f.HitButton().ActiveSelf());
  f.Walk(33);
  EXPECT_FALSE(f.HitButton().ActiveSelf()) << "leaving the target's volume hides it";
}

// The hint hand over the button: only on a first run, only for a disguised
// person, and with showOnce only the first time.
TEST(BonusLevel, HintHandShowsOnFirstRunForDisguisedPeople) {
  struct Case {
    bool firstRun, showOnce;
    std::vector<bool> handAtStages;  // stages 0 and 1 (disguised), 2 (innocent)
  };
  for (const Case& c : {Case{true, false, {true, true, false}}, Case{true, true, {true, false, false}},
                        Case{false, false, {false, false, false}}}) {
    SCOPED_TRACE(std::string("first run ") + (c.firstRun ? "yes" : "no") + ", showOnce " + (c.showOnce ? "yes" : "no"));
    Fixture f(c.showOnce);
    f.Spawn(c.firstRun);
    std::vector<bool> seen;
    for (float z : {8.0f, 18.0f, 28.0f}) {
      f.Walk(z);
      seen.push_back(f.HandShown());
      f.Walk(z + 6.5f);
    }
    EXPECT_EQ(seen, c.handAtStages);
  }
}
