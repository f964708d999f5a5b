#pragma once
// Interval: an authoring float range [minValue, maxValue] whose ends are kept
// inside [minLimit, maxLimit] when written through the setters. The two ends
// are not ordered against each other. Values loaded from content are kept as
// authored.
#include "engine/core/Reflection.h"

namespace Orlix::Types {

class Interval {
 public:
  Interval() = default;
  // Sets the limits and the flag; the ends stay 0.25 and 0.75.
  Interval(float minLimit, float maxLimit, bool canChangeLimit);

  float MinValue() const { return minValue; }
  float MaxValue() const { return maxValue; }
  // Store the value clamped to [minLimit, maxLimit].
  void SetMinValue(float value);
  void SetMaxValue(float value);

  // Uniform in [minValue, maxValue] (both inclusive), from the engine's generator.
  float RandomValue() const;
  // minValue + (maxValue - minValue) * coef; coef is not clamped.
  float Proportion(float coef) const;

  void VisitFields(Engine::FieldVisitor& v);

 private:
  float minValue = 0.25f;
  float maxValue = 0.75f;
  bool canChangeLimit = true;  // for the authoring tool only
  float minLimit = 0.0f;
  float maxLimit = 1.0f;
};

}  // namespace Orlix::Types
