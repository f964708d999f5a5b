/*
 * Carries a vector with its per-axis bounds and passes them all to the field visitor, leaving the
 * values untouched even when they lie outside the bounds.
 */
#include "game/common/Vector3Clamped.h"

namespace Orlix::Types {

Vector3Clamped::Vector3Clamped(Engine::Vector3 minValue_, Engine::Vector3 maxValue_, bool canChangeLimit_)
    : minValue(minValue_), maxValue(maxValue_), canChangeLimit(canChangeLimit_) {}

void Vector3Clamped::VisitFields(Engine::FieldVisitor& v) {
  v.Field("minValue", minValue);
  v.Field("maxValue", maxValue);
  v.Field("canChangeLimit", canChangeLimit);
  v.Field("valueX", valueX);
  v.Field("valueY", valueY);
  v.Field("valueZ", valueZ);
}

}  // namespace Orlix::Types
