#pragma once
// AudioModule: a small player of an array of sounds on one source, for
// components that carry their own sounds. Play(i) plays entry i modulo the
// array's length; a clip already on the source keeps the source's volume.
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "game/sound/AudioLink.h"

namespace Game::Audio {

class AudioModule {
 public:
  Engine::Ref<Engine::AudioSource> soundSource;
  AudioLinks sound;

  void Play() { Play(0); }
  void Play(int index);
  void SetPitch(float pitch);

  void VisitFields(Engine::FieldVisitor& v) {
    v.Field("soundSource", soundSource);
    v.Field("sound", sound);
  }
};

}  // namespace Game::Audio
