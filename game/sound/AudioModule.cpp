/*
 * Plays one entry of a sound list on a shared source, swapping clip and volume only when the clip
 * changes.
 */
#include "game/sound/AudioModule.h"

#include "game/common/DebugX.h"

namespace Game::Audio {

void AudioModule::Play(int index) {
  // Leaving early also keeps the modulo below from dividing by zero.
  if (sound.empty()) return;
  Engine::AudioSource* source = soundSource.Get();
  if (!source) {
    DebugX::ColorMessage("AudioModule: no sound source to play on", DebugX::WarningColor);
    return;
  }
  const int count = static_cast<int>(sound.size());
  // With 3 sounds, -1 becomes 2 and 7 becomes 1.
  index = ((index % count) + count) % count;  // a negative index wraps from the end
  const AudioLink* link = sound[static_cast<size_t>(index)].Get();
  if (!link) return;
  if (source->Clip() != link->AudioClip()) {
    source->SetVolume(link->volume);
    source->clip = link->audioClip;
  }
  source->Play();
}

void AudioModule::SetPitch(float pitch) {
  if (Engine::AudioSource* source = soundSource.Get()) source->SetPitch(pitch);
}

}  // namespace Game::Audio
