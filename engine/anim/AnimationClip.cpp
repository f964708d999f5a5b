#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace Engine {

Vector4 ClipCurve::Evaluate(float time) const {
  if (keys.empty()) return {};
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const ClipKey& k) { return t < k.time; });
  const ClipKey& b = *next;
  const ClipKey& a = *(next - 1);
  if (stepped || property == ClipProperty::Active) return a.value;
  float span = b.time - a.time;
  float u = span > 0 ? (time - a.time) / span : 1.0f;
  return a.value + (b.value - a.value) * u;
}

float AnimationClip::Length() const {
  float length = 0;
  for (const ClipCurve& c : curves)
    if (!c.keys.empty()) length = std::max(length, c.keys.back().time);
  for (const ClipEvent& e : events) length = std::max(length, e.time);
  return length;
}

}  // namespace Engine
