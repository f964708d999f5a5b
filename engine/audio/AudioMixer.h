#pragma once
// AudioMixer: a data asset naming the mixer's groups and their starting
// volumes. Sources send their sound to one group ("Music", "Effects"); a
// snapshot (AudioMixerSnapshot) moves the groups' volumes. The live volumes
// belong to the runtime's AudioSystem, not to the asset.
//   {"kind": "AudioMixer", "fields": {"groups": [{"name": "Music", "volume": 1}]}}
#include <string>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Reflection.h"

namespace Engine {

class AudioMixer {
 public:
  std::vector<AudioMixerGroup> groups;

  // The index of the named group, or -1.
  int GroupIndex(const std::string& name) const;
  void VisitFields(FieldVisitor& v);
};

}  // namespace Engine
