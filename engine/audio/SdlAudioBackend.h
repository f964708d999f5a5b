#pragma once
// SdlAudioBackend: plays voices through SDL_mixer (SdlMixerLibrary), one
// mixer channel per voice, each clip decoded once (WAV or Ogg Vorbis) when
// first played. The clocks stay the base's, so times and playing states
// match the null backend. SDL_mixer has no per-channel resampling: pitch
// changes the clock but not the sound.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace Engine {

struct SdlMixerLibrary;

class SdlAudioBackend final : public AudioBackend {
 public:
  // Opens the default device; null with the reason in `why` when none opens.
  static std::unique_ptr<SdlAudioBackend> Open(std::string& why);
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  const char* Name() const override { return "sdl"; }

 protected:
  void OnStarted(VoiceId id, const Voice& voice) override;
  void OnStopped(VoiceId id) override;
  void OnGain(VoiceId id, float gain) override;

 private:
  explicit SdlAudioBackend(const SdlMixerLibrary& mix) : mix_(mix) {}
  Mix_Chunk* ChunkOf(const std::shared_ptr<const AudioClip>& clip);
  int ChannelOf(VoiceId id);

  struct Decoded {
    std::shared_ptr<const AudioClip> clip;  // keeps the key alive
    Mix_Chunk* chunk = nullptr;
  };
  const SdlMixerLibrary& mix_;
  std::unordered_map<const AudioClip*, Decoded> chunks_;
  int channels_ = 0;
};

// A backend factory for AudioSystem::UseBackend: the SDL device, or the null
// backend with a log line saying why when no device opens.
std::unique_ptr<AudioBackend> OpenSdlOrNullBackend();

}  // namespace Engine
