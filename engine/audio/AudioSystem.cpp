/*
 * Holds the live volume of each mixer group in a MixerState, made from the mixer's own volumes at
 * first use, and sends the results to the registered sources. Update moves the transitions first,
 * then the backend's clocks, and pushes to the sources last, so that they get this frame's
 * volumes. Of ties the system to its runtime's frame loop on the first call, and Backend makes the
 * backend when it is first asked for.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Engine {
namespace {
// A function-local static is built on first use, so UseBackend works even during static
// initialisation.
AudioSystem::BackendFactory& Factory() {
  static AudioSystem::BackendFactory factory;
  return factory;
}
}  // namespace

void AudioSystem::UseBackend(BackendFactory factory) { Factory() = std::move(factory); }

AudioSystem& AudioSystem::Of(Runtime& runtime) {
  AudioSystem& s = runtime.Get<AudioSystem>();
  // The flag keeps the frame callback to one per system. The callback holds a raw address, so the
  // system must stay in place for as long as it can run.
  if (!s.installed_) {
    s.installed_ = true;
    AudioSystem* self = &s;
    runtime.AtPoint(FramePoint::Animation, [self](float dt) { self->Update(dt, Time::UnscaledDeltaTime()); });
  }
  return s;
}

AudioBackend& AudioSystem::Backend() {
  if (!backend_) {
    // An empty factory and one that returns null both end in the null backend. The choice is then
    // kept: a later UseBackend does not replace it.
    if (Factory()) backend_ = Factory()();
    if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
  }
  return *backend_;
}

void AudioSystem::Add(AudioSource& source) {
  for (const Ref<AudioSource>& r : sources_)
    if (r.Get() == &source) return;
  sources_.emplace_back(&source);
}

void AudioSystem::Remove(AudioSource& source) {
  // Dead references are swept out along with the given source.
  std::erase_if(sources_, [&source](const Ref<AudioSource>& r) { return !r || r.Get() == &source; });
}

// The reference returned points into `mixers_`, and adding a state for another mixer can move them
// all, so do not hold it across another StateOf call. `volumes` follows the order of the mixer's
// groups, which lets a GroupIndex result index it.
AudioSystem::MixerState& AudioSystem::StateOf(const AudioMixer& mixer, std::shared_ptr<const AudioMixer> keep) {
  for (MixerState& s : mixers_)
    if (s.mixer == &mixer) {
      // A state first made from a plain reference owns nothing; the first caller with a shared
      // pointer supplies the owner.
      if (!s.keep) s.keep = std::move(keep);
      return s;
    }
  MixerState s;
  s.keep = std::move(keep);
  s.mixer = &mixer;
  for (const AudioMixerGroup& g : mixer.groups) s.volumes.push_back(std::clamp(g.volume, 0.0f, 1.0f));
  mixers_.push_back(std::move(s));
  return mixers_.back();
}

const AudioSystem::MixerState* AudioSystem::FindState(const AudioMixer& mixer) const {
  for (const MixerState& s : mixers_)
    if (s.mixer == &mixer) return &s;
  return nullptr;
}

float AudioSystem::GroupVolume(const AudioMixer& mixer, const std::string& group) {
  int index = mixer.GroupIndex(group);
  if (index < 0) return 1.0f;
  return StateOf(mixer).volumes[static_cast<size_t>(index)];
}

float AudioSystem::GroupVolume(const AssetRef<AudioMixer>& mixer, const std::string& group) {
  const AudioMixer* m = mixer.Get();
  if (!m) return 1.0f;
  int index = m->GroupIndex(group);
  if (index < 0) return 1.0f;
  // Every source asks every frame: a state that already keeps its mixer is
  // read without copying the reference (StateOf would change nothing).
  for (const MixerState& s : mixers_)
    if (s.mixer == m && s.keep) return s.volumes[static_cast<size_t>(index)];
  return StateOf(*m, mixer.Shared()).volumes[static_cast<size_t>(index)];
}

bool AudioSystem::IsTransitioning(const AudioMixer& mixer) const {
  const MixerState* s = FindState(mixer);
  return s && s->moving;
}

void AudioSystem::TransitionTo(const AudioMixerSnapshot& snapshot, float seconds) {
  const AudioMixer* mixer = snapshot.mixer.Get();
  if (!mixer) {
    Log::Error("audio: the mixer snapshot names no loaded mixer (\"" + snapshot.mixer.path + "\")");
    return;
  }
  MixerState& s = StateOf(*mixer, snapshot.mixer.Shared());
  // Starting from the live volumes avoids a jump when a transition is interrupted. Groups the
  // snapshot omits get equal `from` and `to`, so they stay still.
  s.from = s.volumes;
  s.to = s.volumes;
  for (const AudioMixerGroup& g : snapshot.volumes) {
    int index = mixer->GroupIndex(g.name);
    if (index < 0) {
      Log::Warning("audio: the mixer snapshot names the group \"" + g.name + "\", which the mixer \"" +
                   snapshot.mixer.path + "\" lacks");
      continue;
    }
    s.to[static_cast<size_t>(index)] = std::clamp(g.volume, 0.0f, 1.0f);
  }
  s.elapsed = 0.0f;
  s.duration = seconds;
  s.moving = true;
  if (seconds <= 0.0f) Advance(s, 0.0f);  // at once, inside this call
  // Lets a transition that finished at once reach the voices without waiting for the next Update.
  PushSources();
}

void AudioSystem::Advance(MixerState& s, float dt) {
  if (!s.moving) return;
  s.elapsed += dt;
  // Going from 1 to 0.2 over 2 seconds, after 0.5 seconds p is 0.25 and the volume 0.8. The cap at
  // 1 prevents overshoot on a long frame, and a duration of zero or less goes straight to the end.
  float p = s.duration > 0.0f ? std::min(s.elapsed / s.duration, 1.0f) : 1.0f;
  for (size_t i = 0; i < s.volumes.size(); ++i) s.volumes[i] = s.from[i] + (s.to[i] - s.from[i]) * p;
  if (p >= 1.0f) s.moving = false;
}

void AudioSystem::PushSources() {
  std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r; });
  for (const Ref<AudioSource>& r : sources_)
    if (AudioSource* source = r.Get()) source->PushToVoice();
}

void AudioSystem::Update(float scaledDt, float realDt) {
  for (MixerState& s : mixers_) Advance(s, scaledDt);
  Backend().Advance(realDt);
  PushSources();
}

}  // namespace Engine
