#pragma once
// Vector3Interval: an authoring range per axis, each end within the vector
// limits in the authoring tool (the code only reads the ranges).
#include "engine/core/Reflection.h"
#include "engine/math/Vector3.h"

namespace Orlix::Types {

class Vector3Interval {
 public:
  Vector3Interval() = default;
  // Sets the limits and the flag; every range stays 0.25..0.75.
  Vector3Interval(Engine::Vector3 minLimit, Engine::Vector3 maxLimit, bool canChangeLimit);

  // The three lower / upper ends.
  Engine::Vector3 MinValue() const { return {minValueX, minValueY, minValueZ}; }
  Engine::Vector3 MaxValue() const { return {maxValueX, maxValueY, maxValueZ}; }
  // x, y and z each uniform in its range (inclusive), drawn in that order.
  Engine::Vector3 RandomValue() const;
  // Uniform in [minValue, maxValue] (inclusive), from the engine's generator.
  float Random(float minValue, float maxValue) const;

  void VisitFields(Engine::FieldVisitor& v);

 private:
  float minValueX = 0.25f, maxValueX = 0.75f;
  float minValueY = 0.25f, maxValueY = 0.75f;
  float minValueZ = 0.25f, maxValueZ = 0.75f;
  bool canChangeLimit = true;  // for the authoring tool only
  Engine::Vector3 minLimit{0, 0, 0};
  Engine::Vector3 maxLimit{1, 1, 1};
};

}  // namespace Orlix::Types
