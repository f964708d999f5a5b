/*
 * Hands out voice slots and runs their playback clocks, calling the subclass hooks as voices
 * start, stop or change. Calls with an unknown or released id do nothing, and queries then return
 * false or 0. Advance must be called regularly, since it alone moves time on and ends clips.
 */
#include "engine/audio/AudioBackend.h"

#include <cmath>

#include "engine/audio/AudioClip.h"

namespace Engine {

AudioBackend::VoiceId AudioBackend::NewVoice() {
  // Free slots are reused before the list grows, so a released id can later name a different
  // voice.
  for (size_t i = 0; i < voices_.size(); ++i)
    if (!voices_[i].inUse) {
      voices_[i] = Voice{};
      voices_[i].inUse = true;
      return static_cast<VoiceId>(i + 1);
    }
  voices_.push_back(Voice{});
  voices_.back().inUse = true;
  return static_cast<VoiceId>(voices_.size());
}

void AudioBackend::ReleaseVoice(VoiceId id) {
  Voice* v = Find(id);
  if (!v) return;
  if (v->playing) OnStopped(id);
  *v = Voice{};
}

AudioBackend::Voice* AudioBackend::Find(VoiceId id) {
  // Id 0 is never issued and means no voice; the other ids are an index plus 1.
  if (id == 0 || id > voices_.size() || !voices_[id - 1].inUse) return nullptr;
  return &voices_[id - 1];
}

const AudioBackend::Voice* AudioBackend::Find(VoiceId id) const {
  if (id == 0 || id > voices_.size() || !voices_[id - 1].inUse) return nullptr;
  return &voices_[id - 1];
}

void AudioBackend::Play(VoiceId id, std::shared_ptr<const AudioClip> clip, bool loop) {
  Voice* v = Find(id);
  if (!v) return;
  // A voice that is still playing reports its stop before the new start. Gain and pitch are not
  // touched, so values set earlier carry over to the new clip.
  if (v->playing) OnStopped(id);
  v->clip = std::move(clip);
  v->loop = loop;
  v->time = 0.0f;
  v->playing = v->clip != nullptr;
  // Called last, so the subclass receives the voice with its clip, loop and time set. A null clip
  // leaves the voice stopped.
  if (v->playing) OnStarted(id, *v);
}

void AudioBackend::Stop(VoiceId id) {
  Voice* v = Find(id);
  if (!v) return;
  if (v->playing) OnStopped(id);
  v->playing = false;
  v->time = 0.0f;
}

void AudioBackend::SetGain(VoiceId id, float gain) {
  Voice* v = Find(id);
  // An unchanged value returns early, so setting the same gain every frame does not reach the
  // subclass.
  if (!v || v->gain == gain) return;
  v->gain = gain;
  OnGain(id, gain);
}

void AudioBackend::SetPitch(VoiceId id, float pitch) {
  Voice* v = Find(id);
  if (!v || v->pitch == pitch) return;
  v->pitch = pitch;
  OnPitch(id, pitch);
}

void AudioBackend::SetLoop(VoiceId id, bool loop) {
  if (Voice* v = Find(id)) v->loop = loop;
}

bool AudioBackend::IsPlaying(VoiceId id) const {
  const Voice* v = Find(id);
  return v && v->playing;
}

float AudioBackend::TimeOf(VoiceId id) const {
  const Voice* v = Find(id);
  return v ? v->time : 0.0f;
}

float AudioBackend::GainOf(VoiceId id) const {
  const Voice* v = Find(id);
  return v ? v->gain : 0.0f;
}

void AudioBackend::Advance(float seconds) {
  if (seconds <= 0.0f) return;
  for (size_t i = 0; i < voices_.size(); ++i) {
    Voice& v = voices_[i];
    if (!v.inUse || !v.playing) continue;
    float length = v.clip ? v.clip->Length() : 0.0f;
    // The absolute value keeps the clock moving forward even at a negative pitch.
    v.time += seconds * std::fabs(v.pitch);
    if (v.time < length) continue;
    if (v.loop && length > 0.0f) {
      // Keeps the overshoot so loops stay in time: a 3 s clip at pitch 2 advanced by 2 s from 0
      // reaches 4 and wraps to 1. A clip of zero length takes the other branch, which avoids a
      // remainder by zero.
      v.time = std::fmod(v.time, length);
    } else {
      v.playing = false;
      v.time = 0.0f;
      OnStopped(static_cast<VoiceId>(i + 1));
    }
  }
}

}  // namespace Engine
