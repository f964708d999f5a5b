#pragma once
// AudioSource: plays one clip at a time through a voice of the runtime's
// audio backend. Assigning a clip and playing restarts it, so effects on one
// source cut each other; volume and pitch apply at once. Its sound goes to
// the mixer group `outputGroup` of `mixer` (no mixer: straight out at its own
// volume), so the heard gain is volume × the group's live volume.
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace Engine {

class AudioSource : public Component {
 public:
  AssetRef<AudioClip> clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool playOnAwake = false;
  AssetRef<AudioMixer> mixer;
  std::string outputGroup;

  void SetClip(std::shared_ptr<AudioClip> c);
  AudioClip* Clip() const { return clip.Get(); }
  float Volume() const { return volume; }
  void SetVolume(float v);
  float Pitch() const { return pitch; }
  void SetPitch(float p);

  // Starts the clip from its beginning (nothing without a clip).
  void Play();
  void Stop();
  bool IsPlaying() const;
  // Seconds into the clip.
  float Time() const;
  // The gain the backend now applies (volume × group volume).
  float HeardGain() const;

  // Called by the AudioSystem each frame: pushes gain and pitch to the voice.
  void PushToVoice();

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  AudioBackend* Backend() const;
  float Gain() const;

  AudioBackend::VoiceId voice_ = 0;
};

}  // namespace Engine
