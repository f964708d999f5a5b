#pragma once
// AudioBackend: the voices that sources play through. The base keeps every
// voice's clock — its clip, time, playing state, gain and pitch — so all
// backends report the same times; a subclass makes the sound (SdlAudioBackend)
// or none (NullAudioBackend, for headless runs and tests).
//
// Time runs at the voice's pitch: a clip of 2 s at pitch 2 ends after 1 s.
// A voice that is not looping stops at its clip's end and rewinds to 0.
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class AudioClip;

class AudioBackend {
 public:
  using VoiceId = uint32_t;

  virtual ~AudioBackend() = default;
  // "null", "sdl".
  virtual const char* Name() const = 0;

  VoiceId NewVoice();
  void ReleaseVoice(VoiceId id);

  // Starts `clip` from its beginning, replacing whatever the voice played.
  void Play(VoiceId id, std::shared_ptr<const AudioClip> clip, bool loop);
  void Stop(VoiceId id);
  // The voice's gain (source volume × its group's volume), 0..1.
  void SetGain(VoiceId id, float gain);
  void SetPitch(VoiceId id, float pitch);
  void SetLoop(VoiceId id, bool loop);

  bool IsPlaying(VoiceId id) const;
  // Seconds into the clip.
  float TimeOf(VoiceId id) const;
  float GainOf(VoiceId id) const;

  // Moves every playing voice's clock on by `seconds` of real time.
  void Advance(float seconds);

  // Opens the sound device of a backend made without one (a window run
  // opens it after its first frame is on screen); voices already playing
  // start sounding. Nothing for a backend that has no device or has opened it.
  virtual void StartDevice() {}

 protected:
  struct Voice {
    bool inUse = false;
    std::shared_ptr<const AudioClip> clip;
    float time = 0.0f;
    float gain = 1.0f;
    float pitch = 1.0f;
    bool playing = false;
    bool loop = false;
  };
  // What a sounding backend does as voices change (the base has updated the voice).
  virtual void OnStarted(VoiceId id, const Voice& voice) { (void)id, (void)voice; }
  virtual void OnStopped(VoiceId id) { (void)id; }
  virtual void OnGain(VoiceId id, float gain) { (void)id, (void)gain; }
  virtual void OnPitch(VoiceId id, float pitch) { (void)id, (void)pitch; }
  // Every voice slot; a voice's id is its index + 1.
  const std::vector<Voice>& Voices() const { return voices_; }

 private:
  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;

  std::vector<Voice> voices_;  // VoiceId = index + 1
};

}  // namespace Engine
