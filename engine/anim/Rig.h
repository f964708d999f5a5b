#pragma once
// Rig: a group of constraints (the AimConstraints on its object and below)
// with a weight 0..1 that blends them over the animated pose. A RigBuilder
// lists the rigs it applies as its layers. `weight` is a plain field so
// tweens can fade it.
#include "engine/core/Component.h"

namespace Engine {

class Rig : public Component {
 public:
  float weight = 1.0f;

  void VisitFields(FieldVisitor& v) override { v.Field("weight", weight); }
};

}  // namespace Engine
