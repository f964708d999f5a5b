#pragma once
// SdlAudioBackend: plays voices through SDL_mixer (SdlMixerLibrary), one
// mixer channel per voice, each clip decoded once (WAV or Ogg Vorbis) when
// first played. The clocks stay the base's, so times and playing states
// match the null backend. SDL_mixer has no per-channel resampling: pitch
// changes the clock but not the sound.
//
// The device may open later than the backend is made (Create, then
// StartDevice): opening it takes a few milliseconds that a window run spends
// after its first frame. Until then, and for good when no device opens, the
// backend is silent and keeps the clocks like the null one.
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
  // A backend without its device yet.
  static std::unique_ptr<SdlAudioBackend> Create();
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  const char* Name() const override { return "sdl"; }
  // Opens the default device (logged: the driver, or why the game runs
  // silent) and starts the voices that are playing. Tried once.
  void StartDevice() override;
  bool IsOpen() const { return open_; }

 protected:
  void OnStarted(VoiceId id, const Voice& voice) override;
  void OnStopped(VoiceId id) override;
  void OnGain(VoiceId id, float gain) override;

 private:
  SdlAudioBackend() = default;
  // Opens the device; false with the reason in `why`.
  bool OpenDevice(std::string& why);
  Mix_Chunk* ChunkOf(const std::shared_ptr<const AudioClip>& clip);
  int ChannelOf(VoiceId id);

  struct Decoded {
    std::shared_ptr<const AudioClip> clip;  // keeps the key alive
    Mix_Chunk* chunk = nullptr;
  };
  const SdlMixerLibrary* mix_ = nullptr;  // set when the device opens
  std::unordered_map<const AudioClip*, Decoded> chunks_;
  int channels_ = 0;
  bool open_ = false, tried_ = false;
};

// A backend factory for AudioSystem::UseBackend: the SDL device, or the null
// backend with a log line saying why when no device opens.
std::unique_ptr<AudioBackend> OpenSdlOrNullBackend();
// A backend factory for AudioSystem::UseBackend: an SDL backend whose device
// opens when StartDevice() is called.
std::unique_ptr<AudioBackend> DeferredSdlBackend();

}  // namespace Engine
