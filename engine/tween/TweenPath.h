#pragma once
// TweenPath: a Catmull-Rom curve through points, measured by arc length so
// that a tween along it moves at an even speed. Open paths end at the last
// point; closed paths return to the first.
#include <vector>

#include "engine/math/Vector3.h"

namespace Engine {

class TweenPath {
 public:
  // `samplesPerSegment` sets the accuracy of the length table (at least 1).
  TweenPath(std::vector<Vector3> points, bool closed, int samplesPerSegment = 16);

  // Length of the curve, in the points' units.
  float Length() const { return length_; }
  // The point at a share u (0..1) of the length.
  Vector3 PointAt(float u) const;
  // The unit direction of travel at u (zero for a degenerate path).
  Vector3 DirectionAt(float u) const;
  size_t PointCount() const { return points_.size(); }

 private:
  // Curve parameter (segment index + fraction) for a share of the length.
  float ParamAt(float u) const;
  Vector3 Evaluate(float param) const;
  Vector3 Control(int i) const;
  int SegmentCount() const;

  std::vector<Vector3> points_;
  bool closed_;
  std::vector<float> params_;   // curve parameter of each sample
  std::vector<float> lengths_;  // arc length up to each sample
  float length_ = 0;
};

}  // namespace Engine
