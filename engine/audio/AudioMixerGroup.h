#pragma once
// AudioMixerGroup: a mixer group's name and a volume 0..1 (linear gain); a
// mixer lists its groups with their starting volumes, a snapshot the volumes
// it moves them to.
#include <string>

#include "engine/core/Reflection.h"

namespace Engine {

struct AudioMixerGroup {
  std::string name;
  float volume = 1.0f;

  void VisitFields(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("volume", volume);
  }
};

}  // namespace Engine
