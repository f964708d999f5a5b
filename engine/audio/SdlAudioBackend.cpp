/*
 * Gives the voices sound by mapping each voice id to an SDL_mixer channel and each clip to a
 * decoded chunk. OpenDevice must succeed before anything is heard; until then the start, stop and
 * gain hooks return early. StartDevice opens a deferred device and replays the hook for voices
 * already marked as playing. Chunks stay cached until the destructor frees them.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlMixerLibrary.h"
#include "engine/core/Log.h"
#include "engine/platform/Sdl.h"

namespace Engine {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Create() {
  return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend());
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& why) {
  auto backend = Create();
  if (!backend->OpenDevice(why)) return nullptr;
  return backend;
}

bool SdlAudioBackend::OpenDevice(std::string& why) {
  // Set before any step can fail, so that StartDevice does not try again after a failure.
  tried_ = true;
  const SdlMixerLibrary* mix = SdlMixerLibrary::Get(why);
  if (!mix) return false;
  if (!Platform::EnsureSdlSubsystems(SDL_INIT_AUDIO)) {
    why = std::string("SDL audio does not start: ") + SDL_GetError();
    return false;
  }
  mix->Init(MIX_INIT_OGG);
  if (mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    why = std::string("no audio device opens: ") + Mix_GetError();
    // Balances Init here, because the destructor does nothing while `open_` is false.
    mix->Quit();
    return false;
  }
  mix_ = mix;
  channels_ = mix_->AllocateChannels(16);
  open_ = true;
  return true;
}

void SdlAudioBackend::StartDevice() {
  if (tried_) return;
  std::string why;
  if (!OpenDevice(why)) {
    Log::Warning("audio: " + why + "; the game runs silent");
    return;
  }
  Log::Info("audio: playing through SDL (" + std::string(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") +
            ")");
  // What played while the device was closed starts now, from its beginning.
  const std::vector<Voice>& voices = Voices();
  // Ids are index + 1, which leaves 0 to mean no voice.
  for (size_t i = 0; i < voices.size(); ++i)
    if (voices[i].inUse && voices[i].playing) OnStarted(static_cast<VoiceId>(i + 1), voices[i]);
}

SdlAudioBackend::~SdlAudioBackend() {
  if (!open_) return;
  // Channels are halted before their chunks are freed, and the chunks go before the device and
  // library close.
  mix_->HaltChannel(-1);
  for (auto& [key, decoded] : chunks_)
    if (decoded.chunk) mix_->FreeChunk(decoded.chunk);
  mix_->CloseAudio();
  mix_->Quit();
}

int SdlAudioBackend::ChannelOf(VoiceId id) {
  int channel = static_cast<int>(id) - 1;
  // With 16 channels, id 17 maps to channel 16 and asks for 24. The count granted may be lower, so
  // the caller checks the channel again.
  if (channel >= channels_) channels_ = mix_->AllocateChannels(channel + 8);
  return channel;
}

// Needs a non-null clip. A null result means an empty or undecodable clip, and the caller then
// plays nothing.
Mix_Chunk* SdlAudioBackend::ChunkOf(const std::shared_ptr<const AudioClip>& clip) {
  auto it = chunks_.find(clip.get());
  if (it != chunks_.end()) return it->second.chunk;
  Mix_Chunk* chunk = nullptr;
  if (!clip->Bytes().empty()) {
    SDL_RWops* rw = SDL_RWFromConstMem(clip->Bytes().data(), static_cast<int>(clip->Bytes().size()));
    // The 1 makes SDL_mixer close `rw` itself, even when decoding fails.
    chunk = mix_->LoadWAV_RW(rw, 1);
    if (!chunk) Log::Warning("audio: cannot decode \"" + clip->Name() + "\": " + Mix_GetError());
  }
  chunks_[clip.get()] = Decoded{clip, chunk};  // a failure is remembered too: logged once
  return chunk;
}

void SdlAudioBackend::OnStarted(VoiceId id, const Voice& voice) {
  if (!open_) return;
  Mix_Chunk* chunk = ChunkOf(voice.clip);
  if (!chunk) return;
  int channel = ChannelOf(id);
  if (channel >= channels_) return;
  // Maps gain 0..1 to 0..128, rounded to nearest: 0.7 gives 89.6, so 90. It is set before playing
  // so that the sound does not begin at the channel's previous volume.
  mix_->Volume(channel, static_cast<int>(voice.gain * MIX_MAX_VOLUME + 0.5f));
  // Loop count -1 repeats without end and 0 plays once; the last -1 sets no time limit.
  mix_->PlayChannelTimed(channel, chunk, voice.loop ? -1 : 0, -1);
}

void SdlAudioBackend::OnStopped(VoiceId id) {
  if (!open_) return;
  int channel = static_cast<int>(id) - 1;
  if (channel < channels_) mix_->HaltChannel(channel);
}

void SdlAudioBackend::OnGain(VoiceId id, float gain) {
  if (!open_) return;
  int channel = static_cast<int>(id) - 1;
  // A gain for a channel not yet allocated is dropped, as OnStarted applies the voice's gain when
  // it starts.
  if (channel < channels_) mix_->Volume(channel, static_cast<int>(gain * MIX_MAX_VOLUME + 0.5f));
}

std::unique_ptr<AudioBackend> OpenSdlOrNullBackend() {
  std::string why;
  if (auto sdl = SdlAudioBackend::Open(why)) {
    Log::Info("audio: playing through SDL (" + std::string(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") +
              ")");
    return sdl;
  }
  Log::Warning("audio: " + why + "; the game runs silent on the null backend");
  return std::make_unique<NullAudioBackend>();
}

std::unique_ptr<AudioBackend> DeferredSdlBackend() { return SdlAudioBackend::Create(); }

}  // namespace Engine
