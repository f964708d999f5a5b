/*
 * Passes the transition to the AudioSystem, which holds the moving volumes, so the snapshot itself
 * stays unchanged.
 */
#include "engine/audio/AudioMixerSnapshot.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"

namespace Engine {

void AudioMixerSnapshot::TransitionTo(float seconds) const {
  AudioSystem::Of(Runtime::Current()).TransitionTo(*this, seconds);
}

void AudioMixerSnapshot::VisitFields(FieldVisitor& v) {
  v.Field("mixer", mixer);
  v.Field("volumes", volumes);
}

}  // namespace Engine
