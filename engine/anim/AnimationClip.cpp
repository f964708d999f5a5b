/*
 * Samples keyframe curves, measures a clip's length and checks that an object can receive the
 * clip's events. Nothing here changes the clip.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"

namespace Engine {

Vector4 ClipCurve::Evaluate(float time) const {
  if (keys.empty()) return {};
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The returns above leave a time strictly between the first and last key, so both neighbours
  // exist. With keys at 0, 1 and 2 and time 1.5, b is the key at 2, a the key at 1 and u is 0.5.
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

std::string AnimationClip::MissingEventComponent(GameObject& player) const {
  for (const ClipEvent& e : events) {
    const MethodRegistry::Method* m = MethodRegistry::Find(e.call.method);
    // A method that is not registered is passed over here, not reported as a missing component.
    if (!m || m->pick(player)) continue;
    char time[32];
    std::snprintf(time, sizeof time, "%g", static_cast<double>(e.time));
    return "calls " + m->QualifiedName() + " at " + time + " s, and \"" + player.Name() +
             "\" has no " + m->typeName + " component (clip events run on the object that plays the clip)";
  }
  return "";
}

}  // namespace Engine
