/*
 * Converts between quaternions and Euler degrees for a rotation tween, and forms the change as end
 * minus start, wrapped or raw by mode.
 */
#include "engine/tween/EulerBinding.h"

#include <cmath>

namespace Engine {

float WrapEulerDelta(float degrees) {
  // fmod keeps the sign and leaves less than a full turn, so one correction is enough: 350 becomes
  // -10, -190 becomes 170, and 540 becomes 180.
  float d = std::fmod(degrees, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  else if (d < -180.0f) d += 360.0f;
  return d;
}

void EulerBinding::Read(float* out) {
  Vector3 e = (get_ ? get_() : Quaternion::Identity()).EulerAngles();
  out[0] = e.x, out[1] = e.y, out[2] = e.z;
}

void EulerBinding::Write(const float* value) {
  if (set_) set_(Quaternion::Euler(value[0], value[1], value[2]));
}

void EulerBinding::MakeChange(const float* requested, const float* start, float* change) {
  EulerChange(requested, start, change);
}

void EulerBinding::EulerChange(const float* endEuler, const float* start, float* change) const {
  for (int i = 0; i < 3; ++i) {
    float d = endEuler[i] - start[i];
    change[i] = mode_ == RotateMode::Fast ? WrapEulerDelta(d) : d;
  }
}

}  // namespace Engine
