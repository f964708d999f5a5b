// The search module judged through a real view volume and a real "Player"
// collider: status transitions, catch timers, the turn-away and the scanning
// clip of the rotating head.
#include <gtest/gtest.h>

#include <cmath>

#include "SearchFixture.h"
#include "engine/core/Transform.h"

using namespace SearchTest;

namespace {

// Frames from a report to the catch, one physics step each. The check timer
// ticks on the physics update and starts with the next step: checkPlayerTime
// = 1 s is 50 steps. The kill timer ticks on the frame update, whose first
// tick comes in the frame of the report itself: killPlayerDelay = 0.5 s is 24
// frames after it.
constexpr int kCheckFrames = 50;
constexpr int kKillFrames = 24;
constexpr int kNoCatch = -1;

struct Transition {
  const char* name;
  Status from;
  PlayerStatus report;
  bool isPlayer;  // the thief's form in the report
  Status to;
  Strings events;
  bool pulsing;            // "RedLightPulse" on the alarm light afterwards
  bool indicatorsHidden;   // both indicators hidden by the report
  int framesToCatch;       // with the thief staying in view
};

void Reach(Watcher& w, Status from) {
  if (from == Status::FoundSmth) w.Report(PlayerStatus::Controversial);
  if (from == Status::FoundPlayer) w.Report(PlayerStatus::Visible);
  ASSERT_EQ(w.Search().Status(), from);
  // Let the earlier timer run 10 frames more: a timer that the report does
  // not replace shows up as an early catch (11 frames early, with the report).
  w.Leave();
  w.Frames(10);
}

}  // namespace

TEST(SearchModule, StatusTransitionsOnEachReport) {
  using P = PlayerStatus;
  const Transition table[] = {
      {"None+Visible", Status::None, P::Visible, false, Status::FoundPlayer, {"FindPlayer", "FindNewPlayer"}, true, false, kKillFrames},
      {"None+Controversial", Status::None, P::Controversial, false, Status::FoundSmth, {"StartCheck"}, true, false, kCheckFrames},
      {"None+Invisible", Status::None, P::Invisible, false, Status::None, {}, false, true, kNoCatch},
      {"Smth+Visible", Status::FoundSmth, P::Visible, false, Status::FoundPlayer, {"FindPlayer", "FindNewPlayer"}, true, false, kKillFrames},
      {"Smth+Controversial", Status::FoundSmth, P::Controversial, false, Status::FoundSmth, {}, true, false, kCheckFrames - 11},
      {"Smth+Invisible", Status::FoundSmth, P::Invisible, false, Status::None, {"EndCheck"}, false, true, kNoCatch},
      {"Found+Visible disguised", Status::FoundPlayer, P::Visible, false, Status::FoundPlayer, {}, true, false, kKillFrames - 11},
      {"Found+Visible human", Status::FoundPlayer, P::Visible, true, Status::FoundPlayer, {"FindNewPlayer"}, true, false, kKillFrames - 11},
      {"Found+Controversial", Status::FoundPlayer, P::Controversial, false, Status::FoundSmth, {"StartCheck"}, true, false, kCheckFrames},
      {"Found+Invisible", Status::FoundPlayer, P::Invisible, false, Status::None, {"EndCheck"}, false, true, kNoCatch},
  };
  for (const Transition& row : table) {
    SCOPED_TRACE(row.name);
    Watcher w;
    Reach(w, row.from);
    w.events.clear();
    w.sus->SetActive(true);
    w.alarmSign->SetActive(true);

    w.Report(row.report, row.isPlayer);

    EXPECT_EQ(w.Search().Status(), row.to);
    EXPECT_EQ(w.events, row.events);
    EXPECT_EQ(w.Pulsing(), row.pulsing);
    EXPECT_EQ(!w.sus->ActiveSelf() && !w.alarmSign->ActiveSelf(), row.indicatorsHidden);
    // The thief stays in view with the same form: repeated reports change
    // nothing until the timer in force runs out.
    w.events.clear();
    const int frames = w.FramesToCatch(kCheckFrames + 10);
    EXPECT_EQ(frames, row.framesToCatch);
    if (row.framesToCatch != kNoCatch) {
      EXPECT_EQ(w.events, Strings{"ReadyKill"});
      ASSERT_EQ(w.caught.size(), 1u);
      EXPECT_EQ(w.caught[0], w.thief);
    } else {
      EXPECT_TRUE(w.events.empty());
    }
  }
}

TEST(SearchModule, ThiefCheckedThenGoneIsCaughtAfterCheckPlayerTime) {
  Watcher w;
  w.Report(PlayerStatus::Controversial);
  w.Leave();
  EXPECT_EQ(w.FramesToCatch(kCheckFrames + 10), kCheckFrames);
  EXPECT_EQ(w.Search().Status(), Status::FoundSmth);  // a catch leaves the status as it was
}

TEST(SearchModule, CheckCalledOffByInvisibleIsNeverCaught) {
  Watcher w;
  w.Report(PlayerStatus::Controversial);
  w.Frames(20);
  w.Report(PlayerStatus::Invisible);
  w.Leave();
  EXPECT_EQ(w.FramesToCatch(2 * kCheckFrames), kNoCatch);
  EXPECT_FALSE(w.Pulsing());
  // Scanning resumes with the current clip.
  EXPECT_TRUE(w.scan->Enabled());
  EXPECT_TRUE(w.scan->IsPlaying("Scan"));
}

TEST(SearchModule, NothingIsHeardAfterTheCatchOrADisable) {
  for (bool disable : {false, true}) {
    SCOPED_TRACE(disable ? "disabled" : "caught");
    Watcher w;
    w.Report(PlayerStatus::Visible);
    if (disable)
      w.Search().CompletelyDisable();
    else
      ASSERT_EQ(w.FramesToCatch(kKillFrames), kKillFrames);
    EXPECT_TRUE(w.alarm->IsPlaying("AlarmOff"));
    EXPECT_EQ(w.view->GetGameObject().ActiveSelf(), !disable);

    w.events.clear();
    w.caught.clear();
    for (PlayerStatus status : {PlayerStatus::Invisible, PlayerStatus::Controversial, PlayerStatus::Visible})
      w.Report(status);
    w.Frames(2 * kCheckFrames);
    EXPECT_TRUE(w.events.empty());
    EXPECT_EQ(w.Search().Status(), Status::FoundPlayer);
  }
}

TEST(SearchModule, HeadFollowsTheThiefItLooksAt) {
  Watcher w;
  w.Search().killPlayerDelay = 100;
  w.thief->SetPlayerStatus(PlayerStatus::Visible, true);
  w.thiefObject->GetTransform().SetPosition({1.5f, 0, 3});
  w.Frames(60);
  const float right = std::atan2(1.5f, 3.0f) * 57.29578f;
  EXPECT_NEAR(w.Search().CurrentAngle(), right, 1.0f);
  EXPECT_FALSE(w.scan->Enabled());  // scanning paused while it looks

  w.thiefObject->GetTransform().SetPosition({-1.5f, 0, 3});
  w.Frames(60);
  EXPECT_NEAR(w.Search().CurrentAngle(), -right, 1.0f);
}

TEST(SearchModule, TurnAwayTurnsToThePointAndBack) {
  Watcher w;
  GameObject* point = GameObject::Create("Point");
  point->GetTransform().SetPosition({5, 0, 0});  // a quarter turn to the right
  w.Search().TurnAway(&point->GetTransform());
  EXPECT_TRUE(w.Search().IsTurnAway());
  w.Frames(60);  // 1.2 s at 90 degrees a second
  EXPECT_NEAR(w.Search().CurrentAngle(), 90, 0.5f);
  EXPECT_FALSE(w.scan->Enabled());
  EXPECT_TRUE(w.events.empty());

  w.Frames(15 + 50 + 2);  // turnAwayTime 1.5 s from the start, then back at 90 a second
  EXPECT_NEAR(w.Search().CurrentAngle(), 0, 0.5f);
  EXPECT_EQ(w.events, Strings{"EndTurnAway"});
  EXPECT_FALSE(w.Search().IsTurnAway());
  EXPECT_TRUE(w.scan->Enabled());
  EXPECT_TRUE(w.scan->IsPlaying("Scan"));
}

TEST(SearchModule, SightingCutsTheTurnAwayShort) {
  struct Case {
    PlayerStatus report;
    Strings events;
  };
  for (const Case& c : {Case{PlayerStatus::Visible, {"EndTurnAway", "FindPlayer", "FindNewPlayer"}},
                        Case{PlayerStatus::Controversial, {"StartCheck", "EndTurnAway"}}}) {
    SCOPED_TRACE(static_cast<int>(c.report));
    Watcher w;
    w.Search().checkPlayerTime = 100;
    w.Search().killPlayerDelay = 100;
    w.head->GetTransform().SetLocalEulerAngles({0, 20, 0});
    GameObject* point = GameObject::Create("Point");
    point->GetTransform().SetPosition({-5, 0, 0});
    w.Search().TurnAway(&point->GetTransform());
    w.Frames(10);
    w.Report(c.report);
    EXPECT_EQ(w.events, c.events);
    EXPECT_FALSE(w.Search().IsTurnAway());
    // No turn back: the head goes on toward the thief, not to the point.
    w.Frames(100);
    EXPECT_EQ(w.events, c.events);
    EXPECT_NEAR(w.Search().CurrentAngle(), 0, 1.0f);
    // The rotation saved by the turn-away waits for scanning to resume.
    w.Report(PlayerStatus::Invisible);
    w.Leave();
    w.Frames(30);
    EXPECT_NEAR(w.Search().CurrentAngle(), 20, 0.5f);
    EXPECT_TRUE(w.scan->IsPlaying("Scan"));
  }
}

TEST(SearchModule, ScanningClipFollowsContinueAndLookForward) {
  Watcher w;
  GameObject* point = GameObject::Create("Point");
  point->GetTransform().SetPosition({5, 0, 0});
  w.Search().TurnAway(&point->GetTransform());
  w.Frames(2);
  // During a turn-away a stop at a patrol point changes nothing.
  w.Search().ContinueAnimation("");
  w.Search().ContinueAnimation("Scan2");
  w.Frames(2);
  EXPECT_TRUE(w.Search().IsTurnAway());
  EXPECT_FALSE(w.scan->Enabled());
  w.Frames(130);  // the turn-away ends; scanning is back
  ASSERT_FALSE(w.Search().IsTurnAway());
  ASSERT_TRUE(w.scan->IsPlaying("Scan"));

  // Walking: scanning stops and the head turns straight ahead.
  w.head->GetTransform().SetLocalEulerAngles({0, 40, 0});
  w.Search().LookForward();
  EXPECT_FALSE(w.scan->Enabled());
  w.Frames(30);
  EXPECT_NEAR(w.Search().CurrentAngle(), 0, 0.5f);

  // Standing at a point with a clip of its own: that clip scans.
  w.Search().ContinueAnimation("Scan2");
  w.Frames(1);
  EXPECT_TRUE(w.scan->Enabled());
  EXPECT_FALSE(w.scan->IsPlaying("Scan"));
  EXPECT_TRUE(w.scan->IsPlaying("Scan2"));
  EXPECT_FLOAT_EQ(w.scan->Speed("Scan2"), 1.0f);
}
