#pragma once
// IntInterval: an authoring integer range whose ends are kept inside
// [minLimit, maxLimit] when written through the setters. The ends read and
// write as floats; a written end is clamped (as a float) and then truncated
// toward zero. Values loaded from content are kept as authored.
#include <cstdint>

#include "engine/core/Reflection.h"

namespace Orlix::Types {

class IntInterval {
 public:
  IntInterval() = default;
  // Sets the limits and the flag; the ends stay 0 and 1.
  IntInterval(int32_t minLimit, int32_t maxLimit, bool canChangeLimit);

  float MinValue() const { return static_cast<float>(minValue); }
  float MaxValue() const { return static_cast<float>(maxValue); }
  // NaN is taken as minLimit.
  void SetMinValue(float value);
  void SetMaxValue(float value);

  // minValue <= v < maxValue from the engine's generator; equal ends give
  // that value.
  int32_t RandomValue() const;
  // minValue + ((maxValue - minValue) * coef, truncated toward zero).
  int32_t Proportion(float coef) const;

  void VisitFields(Engine::FieldVisitor& v);

 private:
  int32_t ClampedEnd(float value) const;

  int32_t minValue = 0;
  int32_t maxValue = 1;
  bool canChangeLimit = true;  // for the authoring tool only
  int32_t minLimit = 0;
  int32_t maxLimit = 1;
};

}  // namespace Orlix::Types
