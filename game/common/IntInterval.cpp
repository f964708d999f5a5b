/*
 * Holds an integer range and its limits, and turns float input into stored ends. Both setters go
 * through ClampedEnd, which clamps and then truncates; RandomValue and Proportion work on the
 * stored ends as they are, so ends that VisitFields has loaded reach them without a clamp.
 */
#include "game/common/IntInterval.h"

#include <cmath>
#include <limits>

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"

namespace Orlix::Types {
namespace {

// Truncation toward zero that stays defined for any float: NaN gives 0,
// values beyond the int range give its ends.
int32_t TruncateToInt(float value) {
  if (std::isnan(value)) return 0;
  // The bound is 2^31, which a float holds exactly while the largest int32_t is not. Casting a
  // float outside the int range is undefined, so both ends are tested before the cast.
  if (value >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace

IntInterval::IntInterval(int32_t minLimit_, int32_t maxLimit_, bool canChangeLimit_)
    : canChangeLimit(canChangeLimit_), minLimit(minLimit_), maxLimit(maxLimit_) {}

int32_t IntInterval::ClampedEnd(float value) const {
  // TruncateToInt alone would answer 0 for NaN, which can lie outside limits such as 5 to 10.
  if (std::isnan(value)) return minLimit;
  return TruncateToInt(Engine::Mathf::Clamp(value, static_cast<float>(minLimit), static_cast<float>(maxLimit)));
}

void IntInterval::SetMinValue(float value) { minValue = ClampedEnd(value); }

void IntInterval::SetMaxValue(float value) { maxValue = ClampedEnd(value); }

int32_t IntInterval::RandomValue() const { return Engine::Random::Range(minValue, maxValue); }

int32_t IntInterval::Proportion(float coef) const {
  // With ends 2 and 7 and coef 0.5 the product 2.5 truncates to 2, giving 4. With the ends
  // swapped, -2.5 truncates to -2, giving 5.
  return minValue + TruncateToInt(static_cast<float>(maxValue - minValue) * coef);
}

void IntInterval::VisitFields(Engine::FieldVisitor& v) {
  v.Field("minValue", minValue);
  v.Field("maxValue", maxValue);
  v.Field("canChangeLimit", canChangeLimit);
  v.Field("minLimit", minLimit);
  v.Field("maxLimit", maxLimit);
}

}  // namespace Orlix::Types
