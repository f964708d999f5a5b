// When the bot may drop the disguise: the real search module and view volume
// of the search tests' watcher (it faces +z; its view volume spans z 1 to 5),
// with the thief put where each case needs it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/autoplay/WatcherSafety.h"
#include "game/search/SearchFixture.h"

using Game::Autoplay::WatcherSafety;
using SearchTest::PlayerStatus;
using SearchTest::Vector3;

namespace {

TEST(WatcherSafety, SafeOnlyWhenTheThiefIsOutOfViewUnnoticedAndTheHeadIsTurnedAway) {
  struct Case {
    const char* name;
    std::function<void(SearchTest::Watcher&)> setUp;
    bool safe;
    const char* why;
  };
  // Both points lie outside the view volume, which ends at z 5, so the view alone cannot tell them
  // apart; the verdicts differ by where the head faces.
  const Vector3 ahead{0, 0, 8}, behind{0, 0, -6};
  // The frame after the move lets the view volume and the search module take in the new position
  // before the verdict is asked for.
  auto put = [](SearchTest::Watcher& w, Vector3 at) {
    w.thiefObject->GetTransform().SetPosition(at);
    w.Frames(1);
  };
  // A report in view, then the thief steps out ahead: the status stays.
  auto seenAs = [put, ahead](PlayerStatus status) {
    // Everything is captured by value, since the returned function runs after seenAs has returned
    // and its status parameter is gone.
    return [put, ahead, status](SearchTest::Watcher& w) {
      w.Report(status);
      put(w, ahead);
    };
  };
  const Case cases[] = {
      {"behind the watcher", [&](SearchTest::Watcher& w) { put(w, behind); }, true, "looks away from the thief"},
      {"ahead, beyond the view", [&](SearchTest::Watcher& w) { put(w, ahead); }, false, "looks toward the thief"},
      {"beside it, a little ahead", [&](SearchTest::Watcher& w) { put(w, {6, 0, 0.5f}); }, false, "looks toward the thief"},
      {"in view, unnoticed", [](SearchTest::Watcher& w) { w.Report(PlayerStatus::Invisible); }, false, "sees the thief"},
      {"checked, then out of view", seenAs(PlayerStatus::Controversial), false, "is checking the thief"},
      {"found, then out of view", seenAs(PlayerStatus::Visible), false, "has found the thief"},
      {"ahead, the head turned round",
       [&](SearchTest::Watcher& w) {
         // Half a turn about y makes the head face -z, so the thief at z 8 is now behind it
         // although the watcher itself has not turned.
         w.head->GetTransform().SetLocalEulerAngles({0, 180, 0});
         put(w, ahead);
       },
       true, "looks away from the thief"},
      {"ahead, in the stage's turn-away",
       [&](SearchTest::Watcher& w) {
         put(w, ahead);
         w.Search().TurnAway(&w.thiefObject->GetTransform());  // even toward the thief: it is about to turn back
       },
       true, "is turned away"},
      {"in view during the turn-away",
       [](SearchTest::Watcher& w) {
         // The turn-away alone would be safe, as the case before shows; a thief in view outweighs
         // it.
         w.Search().TurnAway(nullptr);
         w.Report(PlayerStatus::Invisible);
       },
       false, "sees the thief"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new watcher for each case, because a status such as "found" stays after the thief has left
    // the view and would leak into the next case.
    SearchTest::Watcher watcher;
    c.setUp(watcher);
    WatcherSafety::Verdict verdict = WatcherSafety::Judge(&watcher.Search(), &watcher.thiefObject->GetTransform());
    EXPECT_EQ(verdict.safe, c.safe);
    EXPECT_EQ(verdict.why, c.why);
  }
}

TEST(WatcherSafety, AMissingWatcherOrSearchIsSafeAndAMissingHeadLeavesItToTheView) {
  // The casts pick the overload of Judge; a bare nullptr would fit both the enemy and the search
  // module.
  EXPECT_EQ(WatcherSafety::Judge(static_cast<const Game::Watchers::Enemy*>(nullptr), nullptr).why, "is absent");
  EXPECT_TRUE(WatcherSafety::Judge(static_cast<const Game::Watchers::SearchModule*>(nullptr), nullptr).safe);
  SearchTest::Watcher watcher;
  // Without a head there is no facing to compare, so only the view decides: the thief at z 8,
  // unsafe above as "looks toward the thief", is now safe because it is out of view.
  watcher.Search().baseTarget = nullptr;
  watcher.thiefObject->GetTransform().SetPosition({0, 0, 8});
  watcher.Frames(1);
  WatcherSafety::Verdict out = WatcherSafety::Judge(&watcher.Search(), &watcher.thiefObject->GetTransform());
  EXPECT_TRUE(out.safe);
  EXPECT_EQ(out.why, "has the thief out of view");
  watcher.Report(PlayerStatus::Invisible);
  EXPECT_FALSE(WatcherSafety::Judge(&watcher.Search(), &watcher.thiefObject->GetTransform()).safe);
}

}  // namespace
