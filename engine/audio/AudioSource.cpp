/*
 * Drives one backend voice, whose id is taken in OnCreated and given back in OnDestroyed. While
 * the id is 0 or no runtime is current, playback calls do nothing and queries return false or
 * zero. The setters store a field and push it to the voice at once; fields written directly reach
 * it at the next PushToVoice or Play.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Engine {

AudioBackend* AudioSource::Backend() const {
  Runtime* runtime = Runtime::TryCurrent();
  return runtime ? &AudioSystem::Of(*runtime).Backend() : nullptr;
}

float AudioSource::Gain() const {
  float gain = volume < 0.0f ? 0.0f : volume > 1.0f ? 1.0f : volume;
  if (mixer && !outputGroup.empty()) gain *= AudioSystem::Of(Runtime::Current()).GroupVolume(mixer, outputGroup);
  return gain;
}

// The path is copied before `c` is moved from. The voice is not touched, so the new clip is handed
// over at the next Play().
void AudioSource::SetClip(std::shared_ptr<AudioClip> c) {
  std::string path = c ? c->Name() : std::string();
  clip = AssetRef<AudioClip>(std::move(c), std::move(path));
}

void AudioSource::SetVolume(float v) {
  volume = v;
  PushToVoice();
}

void AudioSource::SetPitch(float p) {
  pitch = p;
  PushToVoice();
}

void AudioSource::Play() {
  AudioBackend* backend = Backend();
  if (!backend || voice_ == 0) return;
  // Gain and pitch go ahead of Play so that the voice starts with the present values, not those of
  // the last push.
  backend->SetGain(voice_, Gain());
  backend->SetPitch(voice_, pitch);
  backend->Play(voice_, clip.Shared(), loop);
}

void AudioSource::Stop() {
  if (AudioBackend* backend = Backend(); backend && voice_ != 0) backend->Stop(voice_);
}

bool AudioSource::IsPlaying() const {
  AudioBackend* backend = Backend();
  return backend && voice_ != 0 && backend->IsPlaying(voice_);
}

float AudioSource::Time() const {
  AudioBackend* backend = Backend();
  return backend && voice_ != 0 ? backend->TimeOf(voice_) : 0.0f;
}

float AudioSource::HeardGain() const {
  AudioBackend* backend = Backend();
  return backend && voice_ != 0 ? backend->GainOf(voice_) : 0.0f;
}

void AudioSource::PushToVoice() {
  AudioBackend* backend = Backend();
  if (!backend || voice_ == 0) return;
  backend->SetGain(voice_, Gain());
  backend->SetPitch(voice_, pitch);
  backend->SetLoop(voice_, loop);
}

void AudioSource::OnCreated() {
  AudioSystem& system = AudioSystem::Of(Runtime::Current());
  voice_ = system.Backend().NewVoice();
  system.Add(*this);
  // Checked once, at creation; afterwards GroupVolume quietly answers 1 for the missing group.
  if (const AudioMixer* m = mixer.Get(); m && !outputGroup.empty() && m->GroupIndex(outputGroup) < 0)
    Log::Warning("audio: the source on \"" + GetGameObject().Name() + "\" sends to the group \"" + outputGroup +
                 "\", which its mixer \"" + mixer.path + "\" lacks; it plays at its own volume");
}

void AudioSource::OnEnabled() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisabled() { Stop(); }

void AudioSource::OnDestroyed() {
  Runtime* runtime = Runtime::TryCurrent();
  if (!runtime || voice_ == 0) return;
  AudioSystem& system = AudioSystem::Of(*runtime);
  system.Backend().ReleaseVoice(voice_);
  system.Remove(*this);
  // Cleared last, since the release needs the id; from here on the source's playback calls do
  // nothing.
  voice_ = 0;
}

void AudioSource::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("clip", clip);
  v.Field("volume", volume);
  v.Field("pitch", pitch);
  v.Field("loop", loop);
  v.Field("playOnAwake", playOnAwake);
  v.Field("mixer", mixer);
  v.Field("outputGroup", outputGroup);
}

}  // namespace Engine
