#pragma once
// LookAtBinding: the world rotation of a transform tweened on Euler angles
// toward a point (engine-rules §2.28). The requested end is the point; at
// startup (and on a change of end value) the direction point - position loses
// its constrained component and the end is its look rotation with world up.
#include "engine/core/Transform.h"
#include "engine/tween/EulerBinding.h"
#include "engine/tween/TransformTweens.h"

namespace Engine {

class LookAtBinding final : public EulerBinding {
 public:
  LookAtBinding(Transform& t, AxisConstraint axis);
  void MakeChange(const float* point, const float* start, float* change) override;

 private:
  Ref<Transform> transform_;
  AxisConstraint axis_;
};

}  // namespace Engine
