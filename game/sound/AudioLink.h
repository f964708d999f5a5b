#pragma once
// AudioLink: a data asset pairing a clip with the volume it plays at.
//   {"kind": "AudioLink", "fields": {"audioClip": "audio/Tap.wav", "volume": 0.8}}
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/AssetRef.h"
#include "engine/core/Reflection.h"

namespace Game::Audio {

class AudioLink {
 public:
  float volume = 1.0f;
  Engine::AssetRef<Engine::AudioClip> audioClip;

  float Volume() const { return volume; }
  Engine::AudioClip* AudioClip() const { return audioClip.Get(); }

  void VisitFields(Engine::FieldVisitor& v) {
    v.Field("volume", volume);
    v.Field("audioClip", audioClip);
  }
};

// A playlist or a holder's sounds, as authored (each entry a path to an AudioLink).
using AudioLinks = std::vector<Engine::AssetRef<AudioLink>>;

}  // namespace Game::Audio
