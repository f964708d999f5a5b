#pragma once
// A sound controller over the null backend: a mixer with "Music" and
// "Effects" groups, its three snapshots, two music sources and an effect
// source, and a settings file written before the run starts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DataFolder.h"
#include "game/gamedata/DataLoader.h"
#include "game/sound/SoundController.h"
#include "support/TempFolder.h"
#include "tests/game/gamedata/SettingsTestData.h"

namespace SoundTest {

using Game::Audio::AudioLink;
using Game::Audio::AudioLinks;
using Game::Audio::SoundController;

inline std::shared_ptr<Engine::AudioMixerSnapshot> Snapshot(const std::shared_ptr<Engine::AudioMixer>& mixer,
                                                            float music, float effects) {
  auto s = std::make_shared<Engine::AudioMixerSnapshot>();
  s->mixer = Engine::AssetRef<Engine::AudioMixer>(mixer, "Mixer.json");
  s->volumes = {{"Music", music}, {"Effects", effects}};
  return s;
}

// A link to a silent clip of `length` seconds; each call makes a new clip.
inline Engine::AssetRef<AudioLink> Link(const std::string& name, float length, float volume = 1.0f) {
  auto link = std::make_shared<AudioLink>();
  link->volume = volume;
  link->audioClip = Engine::AssetRef<Engine::AudioClip>(Engine::AudioClip::Silent(name, length), name);
  return Engine::AssetRef<AudioLink>(link, name + ".json");
}

struct SoundWorld : testing::Test {
  TestSupport::TempFolder dir;
  Engine::LogCapture log;
  std::unique_ptr<Engine::Runtime> runtime;
  std::shared_ptr<Engine::AudioMixer> mixer = std::make_shared<Engine::AudioMixer>();
  SoundController* controller = nullptr;
  Engine::AudioSource *music1 = nullptr, *music2 = nullptr, *effects = nullptr;

  // Writes the settings file with `audioOn`, then builds the scene (the
  // loader first, as in the start-up scene). Frames are left to the test.
  void Start(bool audioOn) {
    ASSERT_TRUE(Engine::Platform::DataFolder::Use(dir.Path()));
    TestSupport::WriteBytes(dir.File("SettingData.dat"), SettingsTest::SettingsBytes(audioOn, true));
    runtime = std::make_unique<Engine::Runtime>();
    mixer->groups = {{"Music", 1.0f}, {"Effects", 1.0f}};
    Engine::GameObject::Create("DataLoader")->AddComponent<Orlix::GameData::Loader::DataLoader>();
    Engine::GameObject* go = Engine::GameObject::Create("SoundController");
    music1 = Source(*go, "Music");
    music2 = Source(*go, "Music");
    effects = Source(*go, "Effects");
    controller = go->AddComponent<SoundController>();
    controller->audioSource1 = music1;
    controller->audioSource2 = music2;
    controller->effectAudioSource = effects;
    controller->easeChangeVolume = 0.5f;
    controller->normalSnapshot = Engine::AssetRef<Engine::AudioMixerSnapshot>(Snapshot(mixer, 1.0f, 1.0f));
    controller->muteSnapshot = Engine::AssetRef<Engine::AudioMixerSnapshot>(Snapshot(mixer, 0.2f, 0.4f));
    controller->offSnapshot = Engine::AssetRef<Engine::AudioMixerSnapshot>(Snapshot(mixer, 0.0f, 0.0f));
  }
  void TearDown() override {
    if (!runtime) return;
    if (auto* h = Orlix::GameData::Loader::DataLoader::SettingDataHandler()) h->WaitForPendingSave();
    runtime.reset();
  }

  Engine::AudioSource* Source(Engine::GameObject& go, const char* group) {
    auto* s = go.AddComponent<Engine::AudioSource>();
    s->mixer = Engine::AssetRef<Engine::AudioMixer>(mixer, "Mixer.json");
    s->outputGroup = group;
    s->volume = 0.0f;
    return s;
  }
  float Group(const char* name) { return Engine::AudioSystem::Of(*runtime).GroupVolume(*mixer, name); }
  void Frames(int n) { runtime->RunFrames(n); }
  // Seconds of frames at 1/60 s.
  void Seconds(float s) { runtime->RunFrames(static_cast<int>(s * 60.0f + 0.5f)); }
};

}  // namespace SoundTest
