/*
 * Drives a sound controller frame by frame through two short playlists and checks which of its two
 * music sources holds which clip, at what volume, and which track index comes next. A new track
 * goes to the source that is not current, while the old one fades out over easeChangeVolume, and a
 * timer starts the next track when the current one ends. Later tests cover one-shots on the
 * separate effect source, which the mixer can silence without stopping them. Expected values
 * depend on the clip lengths given here and on frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "game/sound/AudioModule.h"
#include "tests/game/sound/SoundFixture.h"

namespace SoundTest {
namespace {

// The casual list has two tracks of different volume, so a source's volume tells which track it
// has faded to. The bonus list has a single track.
struct Playlist : SoundWorld {
  AudioLinks casual = {Link("CasualA", 2.0f, 0.8f), Link("CasualB", 2.0f, 0.6f)};
  AudioLinks bonus = {Link("BonusA", 3.0f, 1.0f)};
  void SetUp() override {
    Start(true);
    // The controller takes its settings within these two frames, so they must pass before a test
    // hands it lists.
    Frames(2);
  }
  std::string ClipOn(Engine::AudioSource* s) { return s->Clip() ? s->Clip()->Name() : "none"; }
};

TEST_F(Playlist, TracksAdvanceAndCrossFadeBetweenTheTwoSources) {
  controller->SetAudioClips(casual, bonus, false);
  EXPECT_EQ(controller->CurrentAudioSource(), music1);
  EXPECT_EQ(ClipOn(music1), "CasualA");
  EXPECT_TRUE(music1->IsPlaying());
  EXPECT_EQ(controller->NumSound(), 1);
  Seconds(0.5f);
  EXPECT_NEAR(music1->Volume(), 0.8f, 1e-4f) << "faded in to the track's volume over easeChangeVolume";

  // This makes 2.1 s in all. The switch came at 2 s, so about 0.1 s of the 0.5 s cross-fade has
  // passed and both sources are audible.
  Seconds(1.6f);  // past the 2 s track: the timer switches to the next track
  EXPECT_EQ(controller->CurrentAudioSource(), music2);
  EXPECT_EQ(ClipOn(music2), "CasualB");
  EXPECT_GT(music1->Volume(), 0.0f) << "mid fade the outgoing track is still heard";
  EXPECT_GT(music2->Volume(), 0.0f);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(music1->Volume(), 0.0f);
  EXPECT_NEAR(music2->Volume(), 0.6f, 1e-4f);
  EXPECT_EQ(controller->NumSound(), 0) << "the list loops";

  // Now at 4.6 s: the second track ran from 2 s to 4 s, so the first has been playing again for
  // about 0.6 s, under the 1 s checked below.
  Seconds(2.0f);
  EXPECT_EQ(controller->CurrentAudioSource(), music1);
  EXPECT_EQ(ClipOn(music1), "CasualA");
  EXPECT_LT(music1->Time(), 1.0f) << "the first track starts over";
}

TEST_F(Playlist, TheSameListsAndKindAgainLeaveTheTrackPlaying) {
  controller->SetAudioClips(casual, bonus, false);
  Seconds(1.0f);
  float before = music1->Time();
  // Equal clips in new link assets (another mechanic's copy of the list) count as the same list.
  AudioLinks sameClips = {Engine::AssetRef<AudioLink>(std::make_shared<AudioLink>(*casual[0].Get()), "copy.json"),
                          casual[1]};
  controller->SetAudioClips(sameClips, bonus, false);
  Frames(1);
  EXPECT_EQ(controller->CurrentAudioSource(), music1);
  EXPECT_GT(music1->Time(), before);
  EXPECT_EQ(controller->NumSound(), 1);
}

TEST_F(Playlist, ALevelOfTheOtherKindCrossFadesToItsList) {
  controller->SetAudioClips(casual, bonus, false);
  Seconds(1.0f);
  controller->SetAudioClips(casual, bonus, true);
  EXPECT_EQ(controller->CurrentAudioSource(), music2);
  EXPECT_EQ(ClipOn(music2), "BonusA");
  EXPECT_TRUE(controller->CurrentIsBonusLevel());
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(music1->Volume(), 0.0f);
  EXPECT_NEAR(music2->Volume(), 1.0f, 1e-4f);
  // Back to a main level: the casual list differs from the bonus one, so it starts from its first track.
  controller->SetAudioClips(casual, bonus, false);
  // The bonus track was on music2, so the casual list returns on music1. Index 1 is the track to
  // play next, not the current one.
  EXPECT_EQ(ClipOn(music1), "CasualA");
  EXPECT_EQ(controller->NumSound(), 1);
}

TEST_F(Playlist, NewListsRestartFromTheirFirstTrack) {
  controller->SetAudioClips(casual, bonus, false);
  // The second track has been on music2 since 2 s, so the new list must land on music1.
  Seconds(2.2f);  // on the second track now
  AudioLinks other = {Link("OtherA", 2.0f), Link("OtherB", 2.0f)};
  controller->SetAudioClips(other, bonus, false);
  EXPECT_EQ(controller->CurrentAudioSource(), music1);
  EXPECT_EQ(ClipOn(music1), "OtherA");
  EXPECT_EQ(controller->NumSound(), 1);
}

// The 2 s track with a delay of -5 s leaves a wait of -3 s, which has to act as no wait at all:
// one frame is enough for the switch.
TEST_F(Playlist, ADelayMoreNegativeThanTheTrackStartsTheNextAtOnce) {
  controller->playMusicDelay = -5.0f;
  controller->SetAudioClips(casual, bonus, false);
  Frames(1);
  EXPECT_EQ(controller->CurrentAudioSource(), music2);
  EXPECT_EQ(ClipOn(music2), "CasualB");
}

TEST_F(Playlist, ALevelChangeKillsTheTimerAndTheListWaitsForStartMusic) {
  controller->SetAudioClips(casual, bonus, false);
  Seconds(1.0f);
  // The track timer does not carry the spared id, so it dies here. At 4 s, well past the 2 s
  // track, nothing has switched.
  Engine::Tweens().KillAllExcept({"DontKill"});
  Seconds(3.0f);
  EXPECT_EQ(controller->CurrentAudioSource(), music1) << "no timer, no switch";
  controller->StartMusic(true);
  EXPECT_EQ(ClipOn(music2), "BonusA");
}

TEST_F(Playlist, CompareAudioListsLooksAtClipsInOrderOnly) {
  AudioLinks louder = {Link("x", 1.0f)};
  // The link is copied before its volume changes, so casual[0] keeps its own and the two differ in
  // volume alone.
  louder[0] = Engine::AssetRef<AudioLink>(std::make_shared<AudioLink>(*casual[0].Get()), "loud.json");
  louder[0]->volume = 0.1f;
  AudioLinks one = {casual[0]};
  AudioLinks reversed = {casual[1], casual[0]};
  EXPECT_TRUE(SoundController::CompareAudioLists(&one, &louder)) << "volumes are not compared";
  EXPECT_FALSE(SoundController::CompareAudioLists(&casual, &reversed));
  EXPECT_FALSE(SoundController::CompareAudioLists(&casual, &one));
  EXPECT_FALSE(SoundController::CompareAudioLists(&casual, nullptr));
}

TEST_F(Playlist, AnEmptyListPlaysNothingAndLogs) {
  controller->SetAudioClips({}, bonus, false);
  EXPECT_FALSE(music1->IsPlaying());
  EXPECT_TRUE(log.Contains("playlist is empty"));
}

// Inherits the set-up and ClipOn under a suite name of its own.
struct Effects : Playlist {};

TEST_F(Effects, EffectsOnTheEffectSourceCutEachOther) {
  AudioLinks fx = {Link("Alarm", 1.5f, 0.9f), Link("Tap", 0.2f, 0.5f)};
  SoundController::PlaySound(fx[0].Get());
  Seconds(0.5f);
  EXPECT_TRUE(effects->IsPlaying());
  SoundController::PlaySound(fx[1].Get());
  EXPECT_EQ(ClipOn(effects), "Tap");
  EXPECT_FLOAT_EQ(effects->Volume(), 0.5f);
  EXPECT_FLOAT_EQ(effects->Time(), 0.0f) << "the alarm is cut and the tap starts from its beginning";
  // The tap lasts 0.2 s, so 0.3 s is past its end. The null link after that must leave the source
  // as it was.
  Seconds(0.3f);
  EXPECT_FALSE(effects->IsPlaying()) << "a one-shot ends with its clip";
  SoundController::PlaySound(nullptr);
  EXPECT_EQ(ClipOn(effects), "Tap");
}

TEST_F(Effects, EffectsPlayWhileAudioIsOffAndTheMixerSilencesThem) {
  SoundController::SetEnabledMusic(false, 0.0f);
  AudioLinks fx = {Link("Coin", 0.5f, 1.0f)};
  // No frame runs in this test, so the same one-shot is heard again once the mixer is back at full
  // gain.
  SoundController::PlaySound(fx[0].Get());
  EXPECT_TRUE(effects->IsPlaying());
  EXPECT_FLOAT_EQ(effects->HeardGain(), 0.0f);
  SoundController::SetEnabledMusic(true, 0.0f);
  EXPECT_FLOAT_EQ(effects->HeardGain(), 1.0f);
}

TEST_F(Effects, AudioModuleWrapsItsIndexAndKeepsTheVolumeOfAnAssignedClip) {
  Game::Audio::AudioModule module;
  module.soundSource = effects;
  module.sound = {Link("A", 1.0f, 0.1f), Link("B", 1.0f, 0.2f), Link("C", 1.0f, 0.3f)};
  // With three clips, index 5 wraps to 5 mod 3 = 2, which is "C". Play(2) below therefore asks for
  // the clip already assigned.
  module.Play(5);
  EXPECT_EQ(ClipOn(effects), "C");
  EXPECT_FLOAT_EQ(effects->Volume(), 0.3f);
  effects->SetVolume(0.9f);
  module.Play(2);
  EXPECT_FLOAT_EQ(effects->Volume(), 0.9f) << "same clip: the volume stays";
  module.Play();
  EXPECT_EQ(ClipOn(effects), "A");
  module.SetPitch(2.0f);
  // At pitch 2, a quarter of a second of frames moves the clip on by 0.5 s.
  Seconds(0.25f);
  EXPECT_NEAR(effects->Time(), 0.5f, 0.02f) << "time runs at the pitch";
}

}  // namespace
}  // namespace SoundTest
