/*
 * Holds a float range whose setters clamp to the limits, while random draws and interpolation use
 * the stored ends directly, including ends loaded through VisitFields.
 */
#include "game/common/Interval.h"

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"

namespace Orlix::Types {

Interval::Interval(float minLimit_, float maxLimit_, bool canChangeLimit_)
    : canChangeLimit(canChangeLimit_), minLimit(minLimit_), maxLimit(maxLimit_) {}

void Interval::SetMinValue(float value) { minValue = Engine::Mathf::Clamp(value, minLimit, maxLimit); }

void Interval::SetMaxValue(float value) { maxValue = Engine::Mathf::Clamp(value, minLimit, maxLimit); }

float Interval::RandomValue() const { return Engine::Random::Range(minValue, maxValue); }

// For the default ends 0.25 and 0.75, coef 0.5 gives 0.5, and coef 2 runs past the upper end to
// 1.25.
float Interval::Proportion(float coef) const { return minValue + (maxValue - minValue) * coef; }

void Interval::VisitFields(Engine::FieldVisitor& v) {
  v.Field("minValue", minValue);
  v.Field("maxValue", maxValue);
  v.Field("canChangeLimit", canChangeLimit);
  v.Field("minLimit", minLimit);
  v.Field("maxLimit", maxLimit);
}

}  // namespace Orlix::Types
