/*
 * Checks how an audio source keeps its playback time, how its heard gain combines with a mixer
 * group, and how a source described in JSON is loaded and instantiated. The fixture holds a
 * runtime and one source, and its tests alternate source calls with stepped frames, so playback
 * moves with simulated frames. The content test builds its own runtime, feeds in-memory files to
 * an asset database and follows the clip, mixer and group from the template to the live component.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"

namespace {

struct Sources : testing::Test {
  Engine::Runtime runtime;
  // Must stay below the runtime: members are initialised in order, and Create takes no runtime
  // argument, so one has to be current already.
  Engine::AudioSource* source = Engine::GameObject::Create("Speaker")->AddComponent<Engine::AudioSource>();
  // Adding 0.5 before the cast rounds to the nearest frame at 60 per second, so a product just
  // under 18 still gives 18 frames.
  void Seconds(float s) { runtime.RunFrames(static_cast<int>(s * 60.0f + 0.5f)); }
};

TEST_F(Sources, TheNullBackendKeepsTimeAndPlayingStateAtThePitch) {
  source->SetClip(Engine::AudioClip::Silent("two", 2.0f));
  source->Play();
  Seconds(1.0f);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->Time(), 1.0f, 0.02f);
  source->SetPitch(2.0f);
  // At pitch 2, 0.25 s of frames moves the clip 0.5 s, from 1.0 to 1.5. The next 0.3 s would reach
  // 2.1, past the 2 s end, so the source stops and its time goes back to 0.
  Seconds(0.25f);
  EXPECT_NEAR(source->Time(), 1.5f, 0.03f);
  Seconds(0.3f);
  EXPECT_FALSE(source->IsPlaying()) << "a clip that is not looping stops at its end";
  EXPECT_FLOAT_EQ(source->Time(), 0.0f);

  source->loop = true;
  source->SetPitch(1.0f);
  source->Play();
  // 2.5 s through a 2 s looping clip wraps once and leaves the time at 0.5.
  Seconds(2.5f);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->Time(), 0.5f, 0.03f);
  source->Play();
  EXPECT_FLOAT_EQ(source->Time(), 0.0f) << "playing again restarts";
  source->GetGameObject().SetActive(false);
  EXPECT_FALSE(source->IsPlaying()) << "a switched-off source stops";
}

TEST_F(Sources, TheHeardGainIsTheSourceVolumeTimesItsGroup) {
  auto mixer = std::make_shared<Engine::AudioMixer>();
  mixer->groups = {{"Music", 0.5f}, {"Effects", 1.0f}};
  source->mixer = Engine::AssetRef<Engine::AudioMixer>(mixer, "Mixer.json");
  source->outputGroup = "Music";
  source->SetClip(Engine::AudioClip::Silent("loop", 10.0f));
  source->SetVolume(0.8f);
  source->Play();
  EXPECT_FLOAT_EQ(source->HeardGain(), 0.4f);
  Engine::AudioMixerSnapshot quiet;
  quiet.mixer = source->mixer;
  quiet.volumes = {{"Music", 0.0f}, {"Nope", 1.0f}};  // an unknown group is skipped with a warning
  quiet.TransitionTo(1.0f);
  EXPECT_TRUE(Engine::AudioSystem::Of(runtime).IsTransitioning(*mixer));
  // Halfway through the 1 s fade Music has gone from 0.5 to 0.25, so the heard gain is 0.8 * 0.25
  // = 0.2. The next 0.6 s brings the total to 1.1 s, past the end of the fade.
  Seconds(0.5f);
  EXPECT_NEAR(source->HeardGain(), 0.2f, 0.01f);
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(source->HeardGain(), 0.0f);
  EXPECT_FALSE(Engine::AudioSystem::Of(runtime).IsTransitioning(*mixer));
  // The snapshot does not name Effects, so that group keeps its volume.
  EXPECT_FLOAT_EQ(Engine::AudioSystem::Of(runtime).GroupVolume(*mixer, "Effects"), 1.0f);
}

TEST(AudioContent, ASourceInATemplateLoadsItsClipMixerAndGroup) {
  Engine::RegisterCoreTypes();
  Engine::RegisterAssetTypes();
  Engine::RegisterAudioTypes();
  Engine::Runtime runtime;
  Engine::AssetDatabase db(std::string(std::getenv("MH_SOURCE_DIR") ? std::getenv("MH_SOURCE_DIR") : ".") + "/tests/fixtures");
  db.AddMemoryFile("Mixer.json", R"({"kind": "AudioMixer", "fields": {"groups": [{"name": "Music", "volume": 0.5}]}})");
  db.AddMemoryFile("Quiet.json", R"({"kind": "AudioMixerSnapshot", "fields": {"mixer": "Mixer.json",
                                     "volumes": [{"name": "Music", "volume": 0}]}})");
  db.AddMemoryFile("Speaker.json", R"({"kind": "template", "name": "Speaker", "components": [
      {"type": "AudioSource", "fields": {"clip": "audio/tone-1.25s.ogg", "volume": 0.5, "loop": true,
       "mixer": "Mixer.json", "outputGroup": "Music", "playOnAwake": true}}]})");
  auto speaker = db.Load<Engine::Template>("Speaker.json");
  ASSERT_TRUE(speaker);
  auto snapshot = db.Load<Engine::AudioMixerSnapshot>("Quiet.json");
  ASSERT_TRUE(snapshot && snapshot->mixer);
  Engine::GameObject* go = speaker->Instantiate();
  auto* s = go->GetComponent<Engine::AudioSource>();
  ASSERT_TRUE(s && s->Clip());
  EXPECT_NEAR(s->Clip()->Length(), 1.25f, 1e-3f);
  // Nothing here calls Play: playOnAwake starts the source during Instantiate, before any frame is
  // stepped.
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_FLOAT_EQ(s->HeardGain(), 0.25f);
  EXPECT_EQ(snapshot->mixer.Get(), s->mixer.Get()) << "the snapshot moves the same mixer the source sends to";
  Engine::AssetErrors errors;
  // The clip path has no file behind it, and that one unresolved field makes the whole template
  // load fail and report an error.
  db.AddMemoryFile("Bad.json", R"({"kind": "template", "name": "Bad", "components": [
      {"type": "AudioSource", "fields": {"clip": "audio/missing.wav"}}]})");
  EXPECT_FALSE(db.Load(typeid(Engine::Template), "Bad.json", &errors));
  EXPECT_FALSE(errors.empty());
}

}  // namespace
