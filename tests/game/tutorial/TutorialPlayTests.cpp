// The tutorial played through the real mechanic, canvas, level, stage and
// actors (TutorialFixture.h), and the guard on its own.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "TutorialFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/VirtualCamera.h"
#include "game/common/Extansions.h"

using namespace TutorialTest;
using Engine::Vector3;
using Strings = std::vector<std::string>;

namespace {

// The skin choice moves a character 2 units along z and leaves x alone, so x = -2 or 2 tells which
// character a position belongs to, and z tells whether it stands back (0) or forward (2).
constexpr Vector3 kMaleStart{-2, 0, 0}, kMaleSpot{-2, 0, 2}, kFemaleStart{2, 0, 0}, kFemaleSpot{2, 0, 2};

// Compares x and z to a thousandth of a unit. Height is left out, so a test that cares about y has
// to check it itself.
void ExpectAt(const Engine::Transform& t, Vector3 p, const char* what) {
  EXPECT_NEAR(t.Position().x, p.x, 1e-3f) << what;
  EXPECT_NEAR(t.Position().z, p.z, 1e-3f) << what;
}

// googletest builds a new object of this type for each test, so no walk, report or log carries
// over. The tests assert ready first because they go on to dereference characters, screen and
// mechanic.
struct TutorialRun : testing::Test, Tutorial {};

TEST_F(TutorialRun, AnotherSkinFinishesTheFirstWalkAtOnceAndWalksItBackAfterTheDelay) {
  ASSERT_TRUE(ready);
  Engine::Transform& male = characters[0]->GetTransform();
  Engine::Transform& female = characters[1]->GetTransform();
  screen->SelectSkin(0);
  Frames(3);
  EXPECT_FLOAT_EQ(AnimatorOf(0).GetFloat("Speed"), 2);
  EXPECT_TRUE(Fired(AnimatorOf(0), "moveForward"));
  EXPECT_GT(male.Position().z, 0.05f);
  EXPECT_LT(male.Position().z, 1.0f) << "not there yet";

  // No frame runs between this call and the checks below it, so the jump to the end and the idle
  // trigger must happen inside SelectSkin itself.
  screen->SelectSkin(1);
  ExpectAt(male, kMaleSpot, "the first walk jumps to its end");
  EXPECT_TRUE(Fired(AnimatorOf(0), "idle"));
  // The two waits of 0.2 s lie on either side of the 0.3 s delay: at 0.2 s the male must still
  // stand, at 0.4 s he must be 0.1 s into his walk back.
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(AnimatorOf(1).GetFloat("Speed"), 2) << "the new choice walks forward at once";
  EXPECT_GT(female.Position().z, 0.5f);
  ExpectAt(male, kMaleSpot, "the walk back waits 0.3 s");
  EXPECT_FALSE(Fired(AnimatorOf(0), "moveForward"));
  Seconds(0.2f);
  // Walking back uses the same trigger as walking forward; only the sign of Speed tells them
  // apart, so both are checked.
  EXPECT_FLOAT_EQ(AnimatorOf(0).GetFloat("Speed"), -2);
  EXPECT_TRUE(Fired(AnimatorOf(0), "moveForward"));
  EXPECT_LT(male.Position().z, 2.0f);
  Seconds(1);
  ExpectAt(male, kMaleStart, "back where it stood");
  ExpectAt(female, kFemaleSpot, "at its spot");
  EXPECT_TRUE(Fired(AnimatorOf(0), "idle"));
  EXPECT_TRUE(Fired(AnimatorOf(1), "idle"));
  EXPECT_EQ(mechanic->SelectedPlayerIndex(), 1);
}

TEST_F(TutorialRun, ChoosingTheFirstAgainFinishesItsPendingWalkBackAndWalksItForwardAtOnce) {
  ASSERT_TRUE(ready);
  Engine::Transform& male = characters[0]->GetTransform();
  screen->SelectSkin(0);
  Seconds(1);
  ExpectAt(male, kMaleSpot, "arrived");
  // Two frames are far less than the 0.3 s delay, so the male is still at z = 2 when he is chosen
  // again. Cancelling the pending walk would leave him there; only finishing it puts him at z = 0,
  // from where the new forward walk starts.
  screen->SelectSkin(1);
  Frames(2);
  screen->SelectSkin(0);
  ExpectAt(male, kMaleStart, "its walk back, still in its delay, jumps to its end");
  EXPECT_TRUE(Fired(AnimatorOf(0), "idle"));
  Frames(3);
  EXPECT_GT(male.Position().z, 0.05f) << "forward again without delay";
  EXPECT_FLOAT_EQ(AnimatorOf(0).GetFloat("Speed"), 2);
  // Long enough for the male's walk forward and also for the female's 0.3 s delay and walk back,
  // which started with the same choice.
  Seconds(1);
  ExpectAt(male, kMaleSpot, "");
  ExpectAt(characters[1]->GetTransform(), kFemaleStart, "the second is back too");
}

TEST_F(TutorialRun, ApplyStartsOnlyTheChosenCharacterAndTurnsTheLightBackOverOneSecond) {
  ASSERT_TRUE(ready);
  Engine::Transform& light = runtime.GetScene().Find("Light")->GetTransform();
  // Both choices fall in the same frame. The second settles it, and the following second gives the
  // male time to be back at his start before Apply.
  screen->SelectSkin(0);
  screen->SelectSkin(1);
  Seconds(1);
  EXPECT_NEAR(light.LocalEulerAngles().x, 50, 1e-3f) << "the tutorial's angles during the choice";
  EXPECT_NEAR(light.LocalEulerAngles().y, 200, 1e-3f);
  screen->Apply();
  EXPECT_EQ(install.Int("IsMaleSkin"), 0);
  // Half way through the turn from 50 to 30 degrees. The bounds sit just inside both ends, so the
  // check proves that the light is moving without fixing the easing curve.
  Seconds(0.5f);
  EXPECT_GT(light.LocalEulerAngles().x, 30.5f) << "still turning";
  EXPECT_LT(light.LocalEulerAngles().x, 49.5f);
  auto& first = *Find("Female/First").GetGameObject().GetComponent<Engine::VirtualCamera>();
  auto& walking = *Find("Female/Walking").GetGameObject().GetComponent<Engine::VirtualCamera>();
  EXPECT_GT(first.pathPosition, 0.5f);
  EXPECT_FALSE(walking.Enabled());
  // Now 1.1 s after Apply, a tenth past the one-second turn, with the fly-in at the end of its
  // path. Only the chosen character's walking camera may be on.
  Seconds(0.6f);
  EXPECT_NEAR(light.LocalEulerAngles().x, 30, 1e-2f);
  EXPECT_NEAR(light.LocalEulerAngles().y, 10, 1e-2f);
  EXPECT_FLOAT_EQ(first.pathPosition, 4.1f);
  EXPECT_TRUE(walking.Enabled()) << "the walking camera takes over after the fly-in";
  EXPECT_FALSE(Find("Male/Walking").GetGameObject().GetComponent<Engine::VirtualCamera>()->Enabled());

  Seconds(1);
  Engine::Transform& female = characters[1]->GetTransform();
  EXPECT_GT(female.Position().z, 4) << "walking ahead";
  EXPECT_LT(female.Position().x, 2) << "drifting onto the centre line";
  EXPECT_TRUE(Fired(AnimatorOf(1), "walk"));
  EXPECT_FLOAT_EQ(AnimatorOf(1).GetFloat("Speed"), 1);
  ExpectAt(characters[0]->GetTransform(), kMaleStart, "the other character stays");
  EXPECT_FALSE(Fired(AnimatorOf(0), "walk"));
  Seconds(0.6f);
  EXPECT_NEAR(female.Position().x, 0, 1e-3f);

  // The skin screen is still there: a late tap changes nobody's walk.
  const float z = female.Position().z;
  // The position is compared before another frame runs, so a choice that finished the walk by
  // jumping would show here. The next half second, at 5 units per second or more, must then add
  // over 2 units.
  screen->SelectSkin(0);
  EXPECT_NEAR(female.Position().z, z, 1e-3f);
  Seconds(0.5f);
  EXPECT_GT(female.Position().z, z + 2);
  ExpectAt(characters[0]->GetTransform(), kMaleStart, "");
  EXPECT_EQ(mechanic->SelectedPlayerIndex(), 1);
}

TEST_F(TutorialRun, ASpeedZoneDoublesTheWalkInsideAndGivesBackFiveWithItsLogLine) {
  ASSERT_TRUE(ready);
  Engine::LogCapture log;
  screen->SelectSkin(1);
  screen->Apply();
  Engine::Transform& thief = characters[1]->GetTransform();
  // Average speed along z, from the distance covered in a time window. The window has to lie
  // wholly inside or outside a zone: 0.2 s covers 1 unit at speed 5 and 2 units at speed 10, so
  // sampling from z = 6 ends near z = 8.
  auto speedOver = [&](float seconds) {
    const float z = thief.Position().z;
    Seconds(seconds);
    return (thief.Position().z - z) / seconds;
  };
  // Waiting for a position rather than a time keeps the samples in the right stretch of track
  // whatever the fly-in takes. The last argument limits the wait, so a thief who never gets there
  // fails the test instead of hanging it.
  ASSERT_TRUE(RunUntil([&] { return thief.Position().z > 2.5f; }, 3));
  EXPECT_NEAR(speedOver(0.2f), 5, 0.5f);
  ASSERT_TRUE(RunUntil([&] { return thief.Position().z > 6; }, 2));
  EXPECT_NEAR(speedOver(0.2f), 10, 0.5f) << "inside the zone";
  EXPECT_FLOAT_EQ(characters[1]->CurrentSpeed(), 10);
  ASSERT_TRUE(RunUntil([&] { return thief.Position().z > 12.2f; }, 2));
  EXPECT_NEAR(speedOver(0.2f), 5, 0.5f) << "after it";
  EXPECT_FLOAT_EQ(characters[1]->CurrentSpeed(), 5);
  Strings texts = log.Texts();
  // Matches the whole text "5", not a part of a longer line, and exactly once: a second restore on
  // leaving the zone would make it 2.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "5"), 1) << "the restored speed";
  // Nobody taps: the script waits in step 1 and the thief stands.
  ASSERT_TRUE(RunUntil([&] { return Stage().IsRunning(); }, 3));
  // Three seconds take the script well past step 1, which comes after 0.8 s. After that, an
  // unchanged z over a further second shows a standing thief rather than a slow one.
  Seconds(3);
  const float stoodAt = thief.Position().z;
  Seconds(1);
  EXPECT_FLOAT_EQ(thief.Position().z, stoodAt);
  EXPECT_FALSE(Guard().IsOnPlace());
}

// The whole script with a tap during the first delay and two in step 3.
TEST_F(TutorialRun, TheScriptRunsFourStepsOnceEachWithTheGuardAndReportsProgressInOrder) {
  ASSERT_TRUE(ready);
  Engine::LogCapture log;
  std::vector<std::pair<int, float>> steps;  // step, seconds since the script began
  float clock = 0;
  int completions = 0;
  // The handler reads clock by reference when the step is raised. Subscribing before the walk
  // starts ensures that step 1 cannot be missed.
  Stage().OnProccessStep.Subscribe([&](int s) { steps.emplace_back(s, clock); });
  Stage().OnComplete.Subscribe([&] { ++completions; });
  screen->SelectSkin(0);
  screen->Apply();
  Engine::Transform& thief = characters[0]->GetTransform();
  auto& canvasClips = *Find("Canvas").GetGameObject().GetComponent<Engine::ClipPlayer>();
  // These frames do not advance clock, so time 0 in steps is the moment the script was first seen
  // running.
  ASSERT_TRUE(RunUntil([&] { return Stage().IsRunning(); }, 6));
  EXPECT_EQ(StageReports(), (Strings{"StartStage(-1)", "CompleteStage(4, -1, -1)", "StartStage(-1)"}));
  EXPECT_TRUE(canvasClips.IsPlaying("ProccessStep_1")) << "the first hint shows before step 1";
  EXPECT_TRUE(TapButton().IsActive());

  // Runs whole frames and counts them. The 0.5 rounds to the nearest frame, and clock moves on
  // after the frame, so a step raised during a frame is stamped with the time before it; the
  // tolerances below allow for that.
  auto tick = [&](float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
      Frames(1);
      clock += 1.0f / 60;
    }
  };
  // Goes through tick so that clock stays right. The condition is tested before each frame and
  // once more at the end, so one that comes true in the last frame still counts.
  auto tickUntil = [&](auto done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) tick(1.0f / 60);
    return done();
  };
  tick(0.3f);
  EXPECT_TRUE(steps.empty());
  TapButton().Button_Click();  // during the delay: it counts
  // The total is now 0.9 s: step 1 was due at 0.8 s, and the tap made at 0.3 s lets step 2 follow
  // one frame later. Without a remembered tap there would be one entry here, and the assertion
  // stops the test before steps[1] is read.
  tick(0.6f);
  ASSERT_GE(steps.size(), 2u);
  EXPECT_EQ(steps[0].first, 1);
  EXPECT_NEAR(steps[0].second, 0.8f, 0.03f);
  EXPECT_EQ(steps[1].first, 2);
  EXPECT_NEAR(steps[1].second - steps[0].second, 1.0f / 60, 0.005f) << "step 2 in the next frame check";
  // The 23 spaces are part of the logged text, so a change to the padding fails here too.
  EXPECT_TRUE(log.Contains(std::string(23, ' ') + "proccessStep 1"));

  // Step 2: the thief stopped and turned into its object; the guard stopped
  // looking around, turned its head +30 (from 0), and walks up to it.
  EXPECT_FALSE(Find("Male/Human").GetGameObject().ActiveSelf());
  EXPECT_TRUE(Find("Male/Object").GetGameObject().ActiveSelf());
  EXPECT_EQ(haptics->Recorder().Calls(), Strings{"MediumImpact()"});
  EXPECT_FALSE(TapButton().IsActive());
  // Neither this tap nor the second Activate may leave a trace. The step count, the haptic calls
  // and the stage reports checked further down would each show an extra one.
  TapButton().Button_Click();  // ignored: the button is inactive
  Stage().Activate();          // as if the thief came back in: no second script
  Engine::Transform& guard = Guard().GetTransform();
  EXPECT_FALSE(Find("Levels").Find("Tutorial/Stage/Guard/Head")->GetGameObject().GetComponent<Engine::ClipPlayer>()->Enabled());
  const float stood = thief.Position().z;
  tick(1.0f);
  EXPECT_FLOAT_EQ(thief.Position().z, stood) << "the thief waits";
  EXPECT_NEAR(guard.Position().y, 0, 1e-3f) << "the guard keeps its height";
  EXPECT_LT(guard.Position().x, 3);
  ASSERT_EQ(steps.size(), 2u);
  // One of the four seconds since step 2 has already been run, so about 2.9 s remain and the limit
  // of 4 leaves a margin of roughly one second.
  ASSERT_TRUE(tickUntil([&] { return steps.size() == 3; }, 4));
  EXPECT_NEAR(steps[2].second - steps[1].second, 4, 0.1f) << "2 s there, 1 s waiting, 1 s away";
  EXPECT_TRUE(Guard().IsOnPlace());

  // Step 3 waits for a new tap (the first one does not count again), then
  // two taps: the first ends the step, the second changes nothing.
  EXPECT_TRUE(TapButton().IsActive());
  // Half a second without a step shows that neither the tap used for step 2 nor the one made on
  // the inactive button was kept for step 3.
  tick(0.5f);
  EXPECT_EQ(steps.size(), 3u);
  // Both taps come before the next frame. If the second were taken as well, there would be a fifth
  // step, another completion or a further haptic call.
  TapButton().Button_Click();
  TapButton().Button_Click();
  // These frames and the RunUntil after them leave clock alone, so the time stored with step 4
  // means nothing; only its number is checked.
  Frames(3);
  ASSERT_TRUE(RunUntil([&] { return completions == 1; }, 1));
  EXPECT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[3].first, 4);
  EXPECT_TRUE(Find("Male/Human").GetGameObject().ActiveSelf()) << "human again at step 4";
  EXPECT_EQ(StageReports().size(), 4u);

  // Step 4: the thief walks, stops, turns, hits, turns back; the guard falls.
  tick(0.55f);
  EXPECT_TRUE(Fired(AnimatorOf(0), "idle"));
  // About 0.75 s into step 4: the thief has turned his rig to 40 degrees and hit, and the guard's
  // fall, due at 0.6 s, is over the line as well.
  tick(0.2f);
  EXPECT_TRUE(Fired(AnimatorOf(0), "hit"));
  EXPECT_NEAR(Find("Male/Rig").LocalEulerAngles().y, 40, 0.5f);
  auto& guardAnimator = *guard.GetGameObject().GetComponent<Engine::Animator>();
  // With the animator off and the bone no longer kinematic, physics moves the limb. An animator
  // left on would go on posing it.
  EXPECT_FALSE(guardAnimator.Enabled()) << "fallen 0.6 s after step 4";
  EXPECT_FALSE(guard.Find("Bone")->GetGameObject().GetComponent<Engine::Rigidbody>()->IsKinematic());
  EXPECT_TRUE(guard.Find("Bone")->GetGameObject().GetComponent<Engine::Collider>()->Enabled()) << "the limb collides as it falls";
  EXPECT_TRUE(guard.Find("Stars")->GetGameObject().ActiveSelf());
  // One medium impact was recorded at step 2, so the two taps of step 3 account for a single
  // further one before the heavy impact.
  EXPECT_EQ(haptics->Recorder().Calls(), (Strings{"MediumImpact()", "MediumImpact()", "HeavyImpact()"}));
  tick(0.6f);
  EXPECT_NEAR(Find("Male/Rig").LocalEulerAngles().y, 0, 0.5f);

  // On to the finish: a dance and a win.
  ASSERT_TRUE(RunUntil([&] { return mechanic->CurrentLevel()->IsComplete(); }, 5));
  EXPECT_TRUE(Fired(AnimatorOf(0), "dance"));
  EXPECT_EQ(StageReports(), (Strings{"StartStage(-1)", "CompleteStage(4, -1, -1)", "StartStage(-1)",
                                     "CompleteStage(4, -1, -1)", "CompleteStage(4, -1, -1)"}));
  std::vector<int> numbers;
  for (auto& [s, t] : steps) numbers.push_back(s);
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(Fired(AnimatorOf(1), "walk")) << "the other character never walked";
}

// Volumes the thief meets with a part missing, or a zone with no speed to
// give: each is logged and the walk goes on at the speed it had.
TEST_F(TutorialRun, VolumesWithoutTheirPartsAndZonesWithoutASpeedLeaveTheWalkAsItIs) {
  ASSERT_TRUE(ready);
  Engine::AssetDatabase& db = runtime.Get<Engine::AssetDatabase>();
  // The template stands 100 units up, out of the thief's way, so he cannot touch it by walking.
  // The test passes its colliders to the trigger module by hand, and each volume is met exactly
  // when the test says so.
  db.AddMemoryFile("Odd.json", R"({"kind": "template", "name": "Odd", "transform": {"localPosition": [0, 100, 0]},
                                   "children": [)" +
                                   Volume("NoStage", "Stage", 0, 1) + ", " + Volume("NoZone", "SpeedUp", 0, 1) + ", " +
                                   Volume("Still", "SpeedUp", 0, 1, R"(, {"type": "SpeedUpTrigger", "fields": {"newSpeed": 0}})") +
                                   ", " + Volume("Fresh", "SpeedUp", 0, 1, R"(, {"type": "SpeedUpTrigger", "fields": {"newSpeed": 8}})") +
                                   "]}");
  Engine::GameObject* odd = db.Load<Engine::Template>("Odd.json")->Instantiate();
  ASSERT_NE(odd, nullptr);
  screen->SelectSkin(1);
  screen->Apply();
  // By now the walk has begun at 5 units per second, and the thief is still short of the
  // tutorial's own speed zone, so a change of speed could only come from the odd volumes.
  Seconds(1.2f);
  auto& triggers = *characters[1]->triggerModule.Get();
  auto collider = [&](const char* name) -> Engine::Collider& {
    return *odd->GetTransform().Find(name)->GetGameObject().GetComponent<Engine::Collider>();
  };
  Engine::LogCapture log;
  // Each volume is entered and left, because leaving is a risk too: a zone that never took the
  // thief's speed has none to give back.
  for (const char* name : {"NoStage", "NoZone", "Still"}) {
    triggers.OnTriggerEntered(collider(name));
    triggers.OnTriggerExited(collider(name));
  }
  // This zone has a valid speed of 8, so the missing entry is the only thing wrong with it.
  // Restoring a speed here would replace the 5 with a value never saved.
  triggers.OnTriggerExited(collider("Fresh"));  // left without having been entered
  EXPECT_FLOAT_EQ(characters[1]->CurrentSpeed(), 5);
  EXPECT_EQ(triggers.CurrentStage(), nullptr);
  for (const char* what : {"NoStage is tagged Stage but has no TutorialStage", "NoZone is tagged SpeedUp but has no SpeedUpTrigger",
                           "speed zone Still with no positive speed", "Fresh was left before it took the thief's speed"})
    EXPECT_TRUE(log.Contains(what)) << what;
  const float z = characters[1]->GetTransform().Position().z;
  Seconds(0.2f);
  EXPECT_NEAR(characters[1]->GetTransform().Position().z - z, 1, 0.1f) << "still 5 units per second";
}

// The guard alone: a stage without a canvas, its steps raised by the test.
struct LoneGuard : testing::Test {
  // Declared before the runtime, so it is constructed first and destroyed last.
  FlowTest::Install install;
  Engine::Runtime runtime;
  // Both pointers are borrowed from the instantiated template and stay null until Make has found
  // them.
  Game::Tutorial::TutorialStage* stage = nullptr;
  Game::Tutorial::TutorialEnemy* guard = nullptr;

  // Builds the scene from files held in memory; headRotation is JSON text such as "[0, 0, 20]",
  // pasted into the guard's template. A failed ASSERT only returns from this function and not from
  // the test, which is why callers check stage or guard for null again.
  void Make(const std::string& headRotation) {
    Engine::AssetDatabase& db = runtime.Get<Engine::AssetDatabase>();
    db.AddMemoryFile("anim/Guard.json", kGuardAnimator);
    db.AddMemoryFile("Solo.json", R"({"kind": "template", "name": "Solo", "children": [
        {"name": "Stage", "components": [{"type": "TutorialStage", "fields": {"enemy": "Stage/Guard"}}],
         "children": [)" + Guard("Stage/", headRotation) + "]}]}");
    auto tpl = db.Load<Engine::Template>("Solo.json");
    ASSERT_NE(tpl, nullptr);
    Engine::GameObject* root = tpl->Instantiate();
    ASSERT_NE(root, nullptr);
    stage = root->GetTransform().Find("Stage")->GetGameObject().GetComponent<Game::Tutorial::TutorialStage>();
    ASSERT_NE(stage, nullptr);
    // Without a canvas the stage runs no script of its own. The tests raise OnProccessStep
    // themselves and reach the guard directly, with no taps or delays in between.
    stage->Init(nullptr);
    guard = stage->enemy.Get();
    ASSERT_NE(guard, nullptr);
  }
  Engine::Transform& Head() { return *guard->GetTransform().Find("Head"); }
  // Rounds to the nearest frame: 0.3 s is 18 frames even if the product comes out slightly below
  // 18.
  void Seconds(float s) { runtime.RunFrames(static_cast<int>(s * 60 + 0.5f), 1.0f / 60); }
};

// The head's z angle as authored, and where step 1 turns it (as read, 0..360):
// +30 only from exactly 0, -30 from any other angle.
struct HeadTurn {
  const char* rotation;
  // The target is an absolute angle, not an offset: a head at 20 ends at 330, which is -30, and
  // not at 350, as 20 - 30 would give.
  float endZ;
  // googletest prints the parameter with this when a case fails; without it the report would show
  // the raw bytes of the struct.
  friend std::ostream& operator<<(std::ostream& out, const HeadTurn& t) { return out << "from " << t.rotation; }
};
struct LoneGuardHead : LoneGuard, testing::WithParamInterface<HeadTurn> {};

TEST_P(LoneGuardHead, StepOneTurnsTheHeadByTheSignedAngleAndStepTwoStraightensIt) {
  Make(GetParam().rotation);
  ASSERT_NE(guard, nullptr);
  // Invoke calls the subscribers right away, so the clip player must be off before any frame has
  // run.
  stage->OnProccessStep.Invoke(1);
  EXPECT_FALSE(Head().GetGameObject().GetComponent<Engine::ClipPlayer>()->Enabled()) << "looking around stops";
  Seconds(0.3f);
  EXPECT_NEAR(Head().LocalEulerAngles().z, GetParam().endZ, 0.1f);
  EXPECT_FLOAT_EQ(guard->angleRotate, GetParam().endZ == 30 ? 30 : -30) << "the flip stays in the field";
  stage->OnProccessStep.Invoke(2);
  Seconds(0.3f);
  // An angle read as 0..360 may come back as 359.95 for a head that is almost straight. Mapped to
  // the range from -180 it is -0.05 and passes the comparison with 0.
  EXPECT_NEAR(Extansions::ToNormalCoordinates(Head().LocalEulerAngles().z, -180), 0, 0.1f) << "looks ahead at step 2";
}

INSTANTIATE_TEST_SUITE_P(Angles, LoneGuardHead,
                         testing::Values(HeadTurn{"[0, 0, 0]", 30}, HeadTurn{"[0, 0, 20]", 330},
                                         HeadTurn{"[0, 0, -20]", 330}));

TEST_F(LoneGuard, WithoutATutorialCanvasTheStageRunsNoScript) {
  Make("[0, 0, 0]");
  ASSERT_NE(stage, nullptr);
  Engine::LogCapture log;
  // Counts the start event as well as reading IsRunning, since a script that started and stopped
  // within the second would leave IsRunning false.
  int starts = 0;
  stage->OnStartStage.Subscribe([&] { ++starts; });
  stage->Activate();
  Seconds(1);
  EXPECT_FALSE(stage->IsRunning());
  EXPECT_EQ(starts, 0);
  EXPECT_TRUE(log.Contains("has no tutorial canvas"));
}

TEST_F(LoneGuard, StepTwoPutsItInPlaceFourSecondsLaterAndStepThreeMovesNothing) {
  Make("[0, 0, 0]");
  ASSERT_NE(guard, nullptr);
  Engine::Transform& self = guard->GetTransform();
  auto& animator = *self.GetGameObject().GetComponent<Engine::Animator>();
  stage->OnProccessStep.Invoke(2);
  EXPECT_TRUE(Fired(animator, "walkInCircles"));
  EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 1);
  // The waits add up to 2.05, 3.95 and 4.05 s after step 2. The first is just past the arrival
  // beside the thief, and the other two enclose the four-second mark by three frames each.
  Seconds(2.05f);
  EXPECT_NEAR(self.Position().x, 1.5f, 1e-3f) << "beside the thief";
  EXPECT_NEAR(self.Position().z, 3, 1e-3f);
  EXPECT_NEAR(self.Position().y, 0, 1e-3f);
  EXPECT_TRUE(Fired(animator, "idle"));
  Seconds(1.9f);
  EXPECT_FALSE(guard->IsOnPlace());
  Seconds(0.1f);
  EXPECT_TRUE(guard->IsOnPlace());
  EXPECT_NEAR(self.Position().x, 6, 1e-3f);
  EXPECT_NEAR(self.Position().z, 6, 1e-3f);
  EXPECT_TRUE(Fired(animator, "walkInCircles")) << "and on to its end position";
  stage->OnProccessStep.Invoke(3);
  Seconds(1);
  EXPECT_NEAR(self.Position().x, 6, 1e-3f);
  // The trigger fired for both earlier walks, so its absence here, with the unchanged position,
  // shows that step 3 starts no third one.
  EXPECT_FALSE(Fired(animator, "walkInCircles"));
}

}  // namespace
