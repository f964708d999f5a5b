/*
 * Holds a separate float range for each axis and draws a random vector from them, one axis after
 * another; the limits are stored and visited but take no part in the draw.
 */
#include "game/common/Vector3Interval.h"

#include "engine/core/Random.h"

namespace Orlix::Types {

Vector3Interval::Vector3Interval(Engine::Vector3 minLimit_, Engine::Vector3 maxLimit_, bool canChangeLimit_)
    : canChangeLimit(canChangeLimit_), minLimit(minLimit_), maxLimit(maxLimit_) {}

Engine::Vector3 Vector3Interval::RandomValue() const {
  // Separate statements: the draw order x, y, z is part of the contract.
  float x = Random(minValueX, maxValueX);
  float y = Random(minValueY, maxValueY);
  float z = Random(minValueZ, maxValueZ);
  // Calls used as function arguments could run in any order, which would change the vector a given
  // generator state produces.
  return {x, y, z};
}

// Works on its arguments alone, so each axis passes its own pair of ends.
float Vector3Interval::Random(float minValue, float maxValue) const { return Engine::Random::Range(minValue, maxValue); }

void Vector3Interval::VisitFields(Engine::FieldVisitor& v) {
  v.Field("minValueX", minValueX);
  v.Field("maxValueX", maxValueX);
  v.Field("minValueY", minValueY);
  v.Field("maxValueY", maxValueY);
  v.Field("minValueZ", minValueZ);
  v.Field("maxValueZ", maxValueZ);
  v.Field("canChangeLimit", canChangeLimit);
  v.Field("minLimit", minLimit);
  v.Field("maxLimit", maxLimit);
}

}  // namespace Orlix::Types
