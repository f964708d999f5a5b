#pragma once
// AudioMixerSnapshot: a data asset holding volumes for some groups of one
// mixer. TransitionTo(t) moves every group it names from its present volume
// to the snapshot's, linearly over t seconds of scaled time (at once for
// t <= 0); groups it does not name keep their volume. A later transition on
// the same mixer takes over from wherever the earlier one had got to.
//   {"kind": "AudioMixerSnapshot", "fields": {"mixer": "audio/Mixer.json",
//    "volumes": [{"name": "Music", "volume": 0}]}}
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/AssetRef.h"
#include "engine/core/Reflection.h"

namespace Engine {

class AudioMixerSnapshot {
 public:
  AssetRef<AudioMixer> mixer;
  std::vector<AudioMixerGroup> volumes;

  // Through the current runtime's AudioSystem.
  void TransitionTo(float seconds) const;
  void VisitFields(FieldVisitor& v);
};

}  // namespace Engine
