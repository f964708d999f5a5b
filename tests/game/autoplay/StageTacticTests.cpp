// The bot's choices in a stage, from what it sees: the options' statuses,
// the picker's selection and the watcher's safety, decision after decision.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/autoplay/StageTactic.h"

using Game::Autoplay::Goal;
using Game::Autoplay::StageTactic;
using Game::Disguise::PlayerStatus;

namespace {

constexpr PlayerStatus V = PlayerStatus::Visible, C = PlayerStatus::Controversial, I = PlayerStatus::Invisible;

// Names go by position: {C, I, V} gives bin, bush and cone, so "tap option 1" is logged with
// "bush". There are four names, so a scenario can have at most four statuses.
std::vector<StageTactic::Option> Options(std::vector<PlayerStatus> statuses) {
  const char* names[] = {"bin", "bush", "cone", "bench"};
  std::vector<StageTactic::Option> options;
  for (size_t i = 0; i < statuses.size(); ++i) options.push_back({names[i], statuses[i]});
  return options;
}

// One decision: what the bot sees, what it taps, and the line it logs ("" for none).
struct Step {
  // Index of the option selected in the picker; -1 means that none is, so the thief is in human
  // form.
  int32_t selected;
  bool safe;
  std::optional<int32_t> tap;
  std::string said;
};

// The steps of a scenario go to one tactic in order, so a step's expected result can depend on the
// earlier ones. In the first scenario the third step sees the same as the second but logs nothing,
// because that line has already been said.
struct Scenario {
  const char* name;
  Goal goal;
  std::vector<PlayerStatus> options;
  std::vector<Step> steps;
};

TEST(StageTactic, ChoosesByStatusClearsWhenSafeAndDisguisesAgainWhenNot) {
  const std::string unsafe = "the watcher faces the thief", safe = "the watcher is turned away";
  const Scenario scenarios[] = {
      {"win: hide, wait, clear, walk on, hide again",
       Goal::Win,
       {C, I, V},
       {{-1, false, 1, "disguise: tap option 1 \"bush\" (Invisible)"},
        {1, false, std::nullopt, "keep the disguise, " + unsafe},
        {1, false, std::nullopt, ""},  // said once
        {1, true, 1, "clear the disguise, " + safe + ": tap option 1 \"bush\" (Invisible)"},
        {-1, true, std::nullopt, "walk on in human form, " + safe},
        {-1, false, 1, "disguise again, " + unsafe + ": tap option 1 \"bush\" (Invisible)"}}},
      {"win: safe at once still hides first", Goal::Win, {I}, {{-1, true, 0, "disguise: tap option 0 \"bin\" (Invisible)"}}},
      {"win: another option selected is switched",
       Goal::Win,
       {V, I},
       {{0, true, 1, "switch from option 0: tap option 1 \"bush\" (Invisible)"}}},
      {"win: no Invisible option, the Controversial one",
       Goal::Win,
       {V, C},
       {{-1, false, 1, "disguise: tap option 1 \"bush\" (Controversial)"}}},
      {"win: nothing hides", Goal::Win, {V, V}, {{-1, false, std::nullopt, "no option hides the thief: it walks on in human form"}}},
      {"lose: the Visible option, kept however safe",
       Goal::Lose,
       {I, C, V},
       {{-1, true, 2, "disguise to be seen: tap option 2 \"cone\" (Visible)"},
        {2, true, std::nullopt, "keep the disguise and wait to be caught"},
        {2, false, std::nullopt, ""}}},
      {"lose: an Invisible option selected is replaced",
       Goal::Lose,
       {I, V},
       {{0, false, 1, "disguise to be seen: tap option 1 \"bush\" (Visible)"}}},
      {"lose: no Visible option, the Controversial one",
       Goal::Lose,
       {I, C},
       {{-1, false, 1, "disguise to be seen: tap option 1 \"bush\" (Controversial)"}}},
      {"lose: nothing shows", Goal::Lose, {I}, {{-1, false, std::nullopt, "no option shows the thief: it stays in human form (Visible)"}}},
  };
  for (const Scenario& scenario : scenarios) {
    SCOPED_TRACE(scenario.name);
    // A tactic remembers what it did and said, so each scenario gets its own; Begin(2) is where
    // the "stage 2: " in the expected lines comes from.
    StageTactic tactic(scenario.goal);
    tactic.Begin(2);
    for (size_t i = 0; i < scenario.steps.size(); ++i) {
      const Step& step = scenario.steps[i];
      SCOPED_TRACE("decision " + std::to_string(i));
      // A new capture for each decision, so that Texts() holds this decision's line alone and an
      // empty list proves silence.
      Engine::LogCapture log;
      // The reason is passed without its subject; the logged line puts "the watcher" before it, as
      // in "keep the disguise, the watcher faces the thief".
      StageTactic::Sight sight{Options(scenario.options), step.selected, {step.safe, step.safe ? "is turned away" : "faces the thief"}};
      EXPECT_EQ(tactic.Decide(sight), step.tap);
      EXPECT_EQ(log.Texts(), step.said.empty() ? std::vector<std::string>{}
                                               : std::vector<std::string>{"autoplay: stage 2: " + step.said});
    }
  }
}

TEST(StageTactic, ANewStageStartsAfreshAndTheEndOfAStageIsSaidOnce) {
  StageTactic tactic(Goal::Win);
  tactic.Begin(1);
  StageTactic::Sight sight{Options({I}), -1, {true, "is absent"}};
  EXPECT_EQ(tactic.Decide(sight), 0);
  sight.selected = 0;
  // Tapping the option that is already selected takes the disguise off, so clearing returns the
  // selected index, 0, and not an empty result.
  EXPECT_EQ(tactic.Decide(sight), 0) << "cleared: the watcher is absent";
  // The capture starts after the two decisions of stage 1, so their lines are not in the list
  // expected at the end.
  Engine::LogCapture log;
  tactic.Over("its picker is gone");
  tactic.Over("its picker is gone");
  tactic.Begin(2);
  // No selection and a safe watcher: within a stage, after a clear, this means walking on without
  // a tap. Begin(2) has made the tactic forget that it already hid, so here it taps option 0
  // again.
  sight.selected = -1;
  EXPECT_EQ(tactic.Decide(sight), 0) << "the next stage is entered in human form: hide first";
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"autoplay: stage 1: over, its picker is gone",
                                                   "autoplay: stage 2: disguise: tap option 0 \"bin\" (Invisible)"}));
}

}  // namespace
