/*
 * Checks how the audio switch and the mute and normal calls move the mixer's group volumes. The
 * controller ignores static calls until the settings are loaded, which takes two frames after
 * Start; from then on a call starts a transition to one of the three snapshots, and frames carry
 * it forward.
 */
#include <gtest/gtest.h>

#include "tests/game/sound/SoundFixture.h"

namespace SoundTest {
namespace {

struct SoundSwitch : SoundWorld {};

TEST_F(SoundSwitch, BeforeTheSettingsLoadStaticCallsOnlyLog) {
  Start(true);
  // No frame has run since Start, so the settings are not in yet.
  SoundController::SetEnabledMusic(false, 0.0f);
  SoundController::MuteAudio(0.0f);
  EXPECT_FALSE(SoundController::IsInitialized());
  EXPECT_FLOAT_EQ(Group("Music"), 1.0f);
  EXPECT_TRUE(log.Contains("<color=#FF00FF>SOUND CONTROLLER not initialized!</color>"));
}

TEST_F(SoundSwitch, TheSettingsFileDecidesTheStartingSnapshot) {
  for (bool on : {false, true}) {
    SCOPED_TRACE(on ? "audio on" : "audio off");
    Start(on);
    Frames(2);  // first frame starts the wait; the next frame's routine phase applies it
    EXPECT_TRUE(SoundController::IsInitialized());
    EXPECT_EQ(SoundController::EnableMusic(), on);
    EXPECT_FLOAT_EQ(Group("Music"), on ? 1.0f : 0.0f);
    EXPECT_FLOAT_EQ(Group("Effects"), on ? 1.0f : 0.0f);
    // Ends this pass's runtime before the next Start. The fixture's own call afterwards finds none
    // and returns.
    TearDown();
  }
}

TEST_F(SoundSwitch, TheMixerFollowsTheSwitchAtOnceAndMuteNeverLeavesOff) {
  Start(true);
  Frames(2);
  SoundController::SetEnabledMusic(false, 0.0f);
  EXPECT_FLOAT_EQ(Group("Music"), 0.0f) << "a zero-time transition applies inside the call";
  SoundController::MuteAudio(0.5f);
  SoundController::NormalAudio(0.5f);
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(Group("Music"), 0.0f);
  EXPECT_FLOAT_EQ(Group("Effects"), 0.0f);
  SoundController::SetEnabledMusic(true, 0.0f);
  EXPECT_FLOAT_EQ(Group("Music"), 1.0f);
  EXPECT_FLOAT_EQ(Group("Effects"), 1.0f);
}

TEST_F(SoundSwitch, SnapshotsMoveGroupVolumesOverScaledTime) {
  Start(true);
  Frames(2);
  SoundController::MuteAudio(1.0f);
  Seconds(0.5f);
  EXPECT_NEAR(Group("Music"), 0.6f, 0.02f) << "halfway from 1 to 0.2";
  EXPECT_NEAR(Group("Effects"), 0.7f, 0.02f);
  Engine::Time::SetTimeScale(0.0f);
  Seconds(1.0f);
  EXPECT_NEAR(Group("Music"), 0.6f, 0.02f) << "frozen at time scale 0";
  Engine::Time::SetTimeScale(1.0f);
  // The fade from 1 to 0.2 now stands at 0.75 s, so at 0.4. Half of the 0.5 s return then gives
  // (0.4 + 1) / 2 = 0.7.
  Seconds(0.25f);
  SoundController::NormalAudio(0.5f);  // takes over mid-way
  Seconds(0.25f);
  EXPECT_NEAR(Group("Music"), (0.4f + 1.0f) / 2.0f, 0.03f);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(Group("Music"), 1.0f);
  EXPECT_FLOAT_EQ(Group("Effects"), 1.0f);
}

}  // namespace
}  // namespace SoundTest
