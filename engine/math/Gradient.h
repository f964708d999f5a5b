#pragma once
#include <vector>

#include "engine/math/Color.h"

namespace Engine {

// Colour over 0..1 through sorted keys, blended linearly; before the first key
// and after the last the end keys hold. Authoring data names the keys:
// {"keys": [{"time": 0, "color": [1, 0, 0, 1]}, ...]}.
struct Gradient {
  struct Key {
    float time = 0;
    Color color;
    // Field reflection (Reflection.h) without this header depending on it.
    template <class Visitor>
    void VisitFields(Visitor& v) {
      v.Field("time", time);
      v.Field("color", color);
    }
  };
  std::vector<Key> keys;

  template <class Visitor>
  void VisitFields(Visitor& v) {
    v.Field("keys", keys);
  }

  Color Evaluate(float t) const {
    if (keys.empty()) return Color::White();
    if (t <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i) {
      if (t <= keys[i].time) {
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        float span = b.time - a.time;
        return Color::Lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1.0f);
      }
    }
    return keys.back().color;
  }
};

}  // namespace Engine
