/*
 * Plays whole sessions of the game to check which level comes next and what is saved on the way:
 * the tutorial first, then main groups with one bonus level after each used-up group. An Install
 * holds the saved values while each Session is one run, so ending a Session and making another on
 * the same Install stands for a restart. Session::Play carries a level from its start to the
 * loading of the next one. The last test compares interrupted plays with an uninterrupted one,
 * level by level.
 */
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "engine/tween/Tweens.h"

using namespace FlowTest;

namespace {

// Plays the tutorial to its end, leaving the game at the first main level.
void FinishTutorial(Session& s) {
  // A level spawns in the first frame and reports itself loaded in the second, so two frames are
  // needed before it can be played.
  s.Frames(2);
  ASSERT_EQ(s.MechanicName(), "TutorialMechanic");
  s.Play(true);
}

TEST(Schedule, FreshInstallPlaysTheTutorialThenTheMainMechanic) {
  Install install;
  Session s;
  ASSERT_TRUE(s.loaded);
  s.Frames(2);
  EXPECT_EQ(s.MechanicName(), "TutorialMechanic");
  EXPECT_EQ(s.Level(), "T1");
  EXPECT_EQ(install.Int("LevelNumber"), -99);  // read with default 1, never written yet
  s.Play(true);
  EXPECT_EQ(s.MechanicName(), "MainMechanic");
  EXPECT_EQ(s.Level(), "M1");
  EXPECT_EQ(install.Int("LC_IsFirstLaunch"), 0);
  // The tutorial counts as a level: its win takes the number from the default 1 to 2.
  EXPECT_EQ(install.Int("LevelNumber"), 2);
}

TEST(Schedule, RestartsResumeWhereThePlayerLeft) {
  Install install;
  {
    // No level ends in this session, so nothing marks the first launch as done and the next run
    // begins with the tutorial again.
    Session quitDuringTutorial;
    quitDuringTutorial.Frames(5);
  }
  {
    Session again;
    again.Frames(2);
    EXPECT_EQ(again.MechanicName(), "TutorialMechanic") << "the tutorial flag clears only when a level ends";
    again.Play(true);
    again.Play(true);  // M1 won
    EXPECT_EQ(again.Level(), "M2");
  }
  // The earlier sessions sit in blocks of their own so that each runtime is gone before the next
  // one starts.
  Session afterMain;
  afterMain.Frames(2);
  EXPECT_EQ(afterMain.MechanicName(), "MainMechanic");
  EXPECT_EQ(afterMain.Level(), "M2");
}

TEST(Schedule, AUsedUpMainGroupGivesExactlyOneBonusLevelThenTheNextGroup) {
  Install install;
  Session s;
  FinishTutorial(s);
  s.Play(true);  // M1
  s.Play(true);  // M2: group A used up
  EXPECT_EQ(s.MechanicName(), "BonusMechanic");
  EXPECT_EQ(s.Level(), "B1");
  EXPECT_EQ(install.Int("LC_IsBonusMechanic"), 1);
  s.Play(true);
  EXPECT_EQ(s.MechanicName(), "MainMechanic");
  EXPECT_EQ(s.Level(), "M3") << "the next group, from its first level";
  // Groups are counted from 0, so 1 is the second main group, which holds only M3.
  EXPECT_EQ(install.Int("LevelGroupNumber"), 1);
  EXPECT_EQ(install.Int("LC_IsBonusMechanic"), 0);
  EXPECT_EQ(install.Int("LC_IsFirstRun"), 0);
  s.Play(true);  // M3: group B used up, the groups wrap
  // The bonus walk kept its own position after B1, so the second bonus level is B2 and not B1
  // again.
  EXPECT_EQ(s.Level(), "B2");
  s.Play(true);
  EXPECT_EQ(s.Level(), "M1");
  // Six wins (T1, M1, M2, B1, M3, B2) on top of the starting 1 give 7, so bonus wins count too.
  EXPECT_EQ(install.Int("LevelNumber"), 7);
}

TEST(Schedule, ALostMainLevelIsReplayedAndTheNumberStays) {
  Install install;
  Session s;
  FinishTutorial(s);
  s.Play(false);
  EXPECT_EQ(s.Level(), "M1");
  // The tutorial's win left 2, and the loss of M1 adds nothing; the win that follows makes it 3.
  EXPECT_EQ(install.Int("LevelNumber"), 2);
  s.Play(true);
  EXPECT_EQ(s.Level(), "M2");
  EXPECT_EQ(install.Int("LevelNumber"), 3);
}

TEST(Schedule, ALostBonusLevelStillAdvancesAndAQuitBonusResumes) {
  Install install;
  {
    Session s;
    FinishTutorial(s);
    s.Play(true);
    s.Play(true);
    ASSERT_EQ(s.Level(), "B1");
  }
  {
    Session resumed;
    resumed.Frames(2);
    EXPECT_EQ(resumed.MechanicName(), "BonusMechanic");
    EXPECT_EQ(resumed.Level(), "B1");
    resumed.Play(false);
    EXPECT_EQ(resumed.MechanicName(), "MainMechanic");
    EXPECT_EQ(resumed.Level(), "M3");
  }
  EXPECT_EQ(install.Int("BonusMechanicLevelNumber"), 1) << "the bonus walk moved on after the loss";
}

TEST(Schedule, OneIterationTracesTheGameCycleInOrder) {
  Install install;
  {
    Session first;
    FinishTutorial(first);
  }
  // The capture starts after the first session, which keeps the tutorial's own cycle lines out of
  // the trace.
  Engine::LogCapture log;
  Session s;
  s.Frames(2);
  s.Play(true);
  std::vector<std::string> trace;
  for (const std::string& line : log.Texts()) {
    // The raw lines open with a colour tag, so the tags must go before the prefix can be matched
    // at position 0.
    std::string plain = Engine::Log::StripColorTags(line);
    if (plain.rfind("GAME_CYCLE:: ", 0) == 0) trace.push_back(plain);
  }
  // The first six lines come from the two opening frames and the rest from Play, which wins M1 and
  // loads M2 in the same mechanic.
  std::vector<std::string> expected = {
      "GAME_CYCLE:: START GAME",
      "GAME_CYCLE:: NEW Mechanic GROUP",
      "GAME_CYCLE:: init level",
      "GAME_CYCLE:: Load level M1 (TestLevel)",
      "GAME_CYCLE:: level loaded",
      "GAME_CYCLE:: LOADED NEW MECHANIC",
      "GAME_CYCLE:: Start Game",
      "GAME_CYCLE:: start level",
      "GAME_CYCLE:: end level win",
      "GAME_CYCLE:: Level COMPLETE",
      "GAME_CYCLE:: MECHANIC LEVEL COMPLETE",
      "GAME_CYCLE:: END GAME ITERATION",
      "GAME_CYCLE:: Reload Mechanic",
      "GAME_CYCLE:: unload level",
      "GAME_CYCLE:: Unload level M1 (TestLevel)",
      "GAME_CYCLE:: init level",
      "GAME_CYCLE:: Load level M2 (TestLevel)",
      "GAME_CYCLE:: level loaded",
      "GAME_CYCLE:: LOADED NEW MECHANIC",
  };
  EXPECT_EQ(trace, expected);
  // The colours of the layers: yellow controller, green mechanic, cyan level.
  EXPECT_TRUE(log.Contains("<color=#FFEB04>GAME_CYCLE:: START GAME</color>"));
  EXPECT_TRUE(log.Contains("<color=#00FF00>GAME_CYCLE:: Start Game</color>"));
  EXPECT_TRUE(log.Contains("<color=#00FFFF>GAME_CYCLE:: init level</color>"));
}

TEST(Schedule, EndingAnIterationWaitsHalfASecondAndKeepsOnlyDontKillTweens) {
  Install install;
  Session s;
  FinishTutorial(s);
  float kept = 0, cut = 0;
  bool cutCompleted = false;
  // Both tweens run from 0 to 1 over 2 seconds and differ in the tag alone, so the tag decides
  // which one outlives the change of level.
  Engine::Tweens().Float([&] { return kept; }, [&](float v) { kept = v; }, 1.0f, 2.0f).Tagged("DontKill");
  Engine::Tweens()
      .Float([&] { return cut; }, [&](float v) { cut = v; }, 1.0f, 2.0f)
      .WhenCompleted([&] { cutCompleted = true; });
  // These two calls are made directly because Play would run 40 frames, past the half second that
  // is measured here.
  s.Mechanic()->CurrentLevel()->EndLevel(true);
  s.Controller().EndGameIteration();
  s.Frames(25);  // 0.42 s: not yet
  EXPECT_EQ(s.Level(), "M1");
  // 35 frames in all are 0.58 s, just past the wait.
  s.Frames(10);
  EXPECT_EQ(s.Level(), "M2");
  float cutAtKill = cut;
  // Another 150 frames are 2.5 s, more than the full length of either tween, so one still short of
  // 1 was cut and not merely slow.
  s.Frames(150);
  EXPECT_FLOAT_EQ(kept, 1.0f);
  EXPECT_FLOAT_EQ(cut, cutAtKill);
  EXPECT_LT(cut, 1.0f);
  EXPECT_FALSE(cutCompleted);
}

TEST(Schedule, StartUpAlignsThePublisherLayerAndTheTutorialTurnsTheLight) {
  Install install;
  // The publisher layer is put at level 5, away from the game's own 1, so that start-up has
  // something to correct. Clearing the recorder then drops this call from the list compared below.
  install.progress->OverrideLevel(5);
  install.progress->Recorder().Clear();
  Session s;
  s.Frames(2);
  EXPECT_EQ(install.progress->Recorder().Calls(),
            (std::vector<std::string>{"GetCurrentLevel()", "OverrideLevel(1)", "OverrideStage(0)"}));
  Engine::Transform* light = &s.runtime.GetScene().Find("Light")->GetTransform();
  // These are the angles of newRotationLight in the tutorial's content; the scene file itself has
  // the light at 30 and 10.
  EXPECT_NEAR(light->LocalEulerAngles().x, 50, 1e-3f);
  EXPECT_NEAR(light->LocalEulerAngles().y, 200, 1e-3f);
  // The tutorial's start turns the light back over its duration.
  auto* tutorial = dynamic_cast<Game::Tutorial::TutorialMechanic*>(s.Mechanic());
  ASSERT_NE(tutorial, nullptr);
  tutorial->OnStart.Invoke(1.0f);
  // 30 frames are half of the 1 second turn, so the light must still be on its way from 50 to 30;
  // the 40 frames after that take it past the end.
  s.Frames(30);
  EXPECT_GT(light->LocalEulerAngles().x, 30.5f);
  s.Frames(40);
  EXPECT_NEAR(light->LocalEulerAngles().x, 30, 1e-2f);
  EXPECT_NEAR(light->LocalEulerAngles().y, 10, 1e-2f);
}

TEST(Schedule, ALevelStartsOnceAndOnlyBetweenItsLoadAndItsEnd) {
  Install install;
  // Clearing the first-launch flag skips the tutorial, so the first mechanic is a TestMechanic
  // with a Start() to call.
  install.store->SetInt("LC_IsFirstLaunch", 0);
  Engine::LogCapture log;
  Session s;
  s.Frames(1);  // the main level is spawned; it reports "loaded" in the next frame
  auto* mechanic = dynamic_cast<TestMechanic*>(s.Mechanic());
  ASSERT_NE(mechanic, nullptr);
  int starts = 0;
  mechanic->OnStartLevel.Subscribe([&] { ++starts; });
  mechanic->Start();
  EXPECT_EQ(starts, 0) << "started before it loaded";
  s.Frames(1);
  mechanic->Start();
  mechanic->Start();
  EXPECT_EQ(starts, 1);
  s.Play(true);  // starts nothing more, ends M1, loads M2
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(s.Level(), "M2");
  // The pointer is still good because M1 and M2 are in one group, so the mechanic was reloaded and
  // not replaced. M2 is ended here without having been started.
  mechanic->CurrentLevel()->EndLevel(false);
  mechanic->Start();
  EXPECT_EQ(starts, 1) << "an ended level does not start";
  EXPECT_EQ(log.Count("GAME_CYCLE:: Start Game"), 1u);
  EXPECT_EQ(log.Count("GAME_CYCLE:: start level"), 1u);
}

// Quitting at any moment of the schedule and starting again resumes the
// schedule an uninterrupted player has: the same levels in the same order,
// with the same progress saved at each of them.
enum class QuitMoment { WhilePlaying, OnTheResultScreen };

const char* const kScheduleKeys[] = {
    "LevelNumber", "LC_IsFirstLaunch", "LC_IsFirstRun", "LC_IsBonusMechanic", "LC_LastLevelsCount",
    "LevelGroupNumber", "LevelPrefabNumber", "BonusMechanicLevelGroup", "BonusMechanicLevelNumber",
    "TutorialLevelGroup", "TutorialLevelNumber", "LC_IsBonusDue", "LC_IsBonusPlayed"};

// The level on stage, the mechanic's first-run flag and every schedule key.
std::string Seen(Session& s, Install& install) {
  std::string out = s.MechanicName() + "/" + s.Level();
  if (auto* m = dynamic_cast<TestMechanic*>(s.Mechanic())) out += m->FirstRun() ? " first-run" : "";
  // A key that was never written shows as -99, which keeps it apart from a saved 0.
  for (const char* key : kScheduleKeys) out += std::string(" ") + key + "=" + std::to_string(install.Int(key));
  return out;
}

// What is seen at each level of an uninterrupted play of `results` (one per
// level, true for a win), the level before the first result included.
std::vector<std::string> Uninterrupted(const std::vector<bool>& results) {
  Install install;
  Session s;
  s.Frames(2);
  // The entry taken before any result makes the list one longer than the results: entry k is the
  // state in which result k is about to be played.
  std::vector<std::string> seen = {Seen(s, install)};
  for (bool win : results) {
    s.Play(win);
    seen.push_back(Seen(s, install));
  }
  return seen;
}

// The same play, quit at level `at` (while it is played, or with its result
// screen up) and started again; what is seen from the restart on.
std::vector<std::string> QuitAndRestart(const std::vector<bool>& results, size_t at, QuitMoment moment) {
  Install install;
  {
    Session s;
    s.Frames(2);
    for (size_t k = 0; k < at; ++k) s.Play(results[k]);
    if (auto* m = dynamic_cast<TestMechanic*>(s.Mechanic())) m->Start();
    s.Frames(3);
    if (moment == QuitMoment::OnTheResultScreen) {
      // EndGameIteration is not called, so the session closes with the result given but the next
      // level not yet loaded.
      s.Mechanic()->CurrentLevel()->EndLevel(results[at]);
      s.Frames(3);
    }
  }
  Session s;
  s.Frames(2);
  std::vector<std::string> seen = {Seen(s, install)};
  // A level quit while playing has no result yet and is played again with results[at]; on the
  // result screen that result already counts, so play goes on with the next. With at = 2, the
  // first result used is number 2 or number 3.
  for (size_t k = at + (moment == QuitMoment::OnTheResultScreen ? 1 : 0); k < results.size(); ++k) {
    s.Play(results[k]);
    seen.push_back(Seen(s, install));
  }
  return seen;
}

TEST(Schedule, AQuitAtAnyMomentResumesTheScheduleOfAnUninterruptedPlayer) {
  struct Case {
    const char* name;
    std::vector<bool> results;  // T1, M1, M2, B1, M3, B2, M1
  };
  // In the third case M2 is lost and replayed, so the levels are T1, M1, M2, M2, B1, M3, B2.
  const Case cases[] = {
      {"all won", {true, true, true, true, true, true, true}},
      {"the bonus level lost", {true, true, true, false, true, true, true}},
      {"the group's last level lost once", {true, true, false, true, true, true, true}},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> reference = Uninterrupted(c.results);
    // The bound leaves out the last result, so a restart has at least one more level to play even
    // after a quit on the result screen.
    for (size_t at = 0; at + 1 < c.results.size(); ++at) {
      for (QuitMoment moment : {QuitMoment::WhilePlaying, QuitMoment::OnTheResultScreen}) {
        SCOPED_TRACE(std::string(c.name) + ", quit at level " + std::to_string(at) +
                     (moment == QuitMoment::WhilePlaying ? " while playing" : " on its result screen"));
        size_t resumeAt = at + (moment == QuitMoment::OnTheResultScreen ? 1 : 0);
        // Seven results give eight entries; a quit on the result screen of level 2 is compared
        // with entries 3 to 7.
        std::vector<std::string> expected(reference.begin() + static_cast<long>(resumeAt), reference.end());
        EXPECT_EQ(QuitAndRestart(c.results, at, moment), expected);
      }
    }
  }
}

}  // namespace
