#pragma once
// Vector3Clamped: an authoring vector whose components the authoring tool
// keeps within [minValue, maxValue] per axis. Reading does not clamp.
#include "engine/core/Reflection.h"
#include "engine/math/Vector3.h"

namespace Orlix::Types {

class Vector3Clamped {
 public:
  Vector3Clamped() = default;
  // Sets the bounds and the flag; the values stay 0.5.
  Vector3Clamped(Engine::Vector3 minValue, Engine::Vector3 maxValue, bool canChangeLimit);

  float X() const { return valueX; }
  float Y() const { return valueY; }
  float Z() const { return valueZ; }

  void VisitFields(Engine::FieldVisitor& v);

 private:
  Engine::Vector3 minValue{0, 0, 0};
  Engine::Vector3 maxValue{1, 1, 1};
  bool canChangeLimit = true;  // for the authoring tool only
  float valueX = 0.5f, valueY = 0.5f, valueZ = 0.5f;
};

}  // namespace Orlix::Types
