/*
 * Finds groups by an exact, linear name search in which the first of any duplicates wins.
 */
#include "engine/audio/AudioMixer.h"

namespace Engine {

int AudioMixer::GroupIndex(const std::string& name) const {
  for (size_t i = 0; i < groups.size(); ++i)
    if (groups[i].name == name) return static_cast<int>(i);
  return -1;
}

void AudioMixer::VisitFields(FieldVisitor& v) { v.Field("groups", groups); }

}  // namespace Engine
