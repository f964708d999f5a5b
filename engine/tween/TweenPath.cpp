/*
 * Builds a Catmull-Rom curve through the points and turns a share of its length into a place on
 * it. The constructor walks the curve once and fills two parallel tables: the curve parameter and
 * the length so far at each sample. Queries by share look up a parameter there first, then
 * evaluate the curve. Nothing changes after construction, so queries may come in any order.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>

namespace Engine {

TweenPath::TweenPath(std::vector<Vector3> points, bool closed, int samplesPerSegment)
    : points_(std::move(points)), closed_(closed && points_.size() > 1) {
  // With fewer than two points there are no segments: the tables keep their single zero entry and
  // the length stays 0.
  const int segments = SegmentCount();
  const int samples = std::max(samplesPerSegment, 1);
  params_.push_back(0.0f);
  lengths_.push_back(0.0f);
  Vector3 prev = Evaluate(0.0f);
  for (int s = 0; s < segments; ++s) {
    for (int k = 1; k <= samples; ++k) {
      float param = static_cast<float>(s) + static_cast<float>(k) / static_cast<float>(samples);
      Vector3 p = Evaluate(param);
      length_ += Vector3::Distance(prev, p);
      params_.push_back(param);
      lengths_.push_back(length_);
      prev = p;
    }
  }
}

int TweenPath::SegmentCount() const {
  const int n = static_cast<int>(points_.size());
  if (n < 2) return 0;
  return closed_ ? n : n - 1;
}

// Open ends are extended by reflection so the curve starts and ends straight.
Vector3 TweenPath::Control(int i) const {
  const int n = static_cast<int>(points_.size());
  // Wraps around the loop. The added n is needed because % keeps the sign: with 4 points, -1
  // becomes 3.
  if (closed_) return points_[static_cast<size_t>(((i % n) + n) % n)];
  if (i < 0) return points_[0] * 2.0f - points_[1];
  if (i >= n) return points_[static_cast<size_t>(n - 1)] * 2.0f - points_[static_cast<size_t>(n - 2)];
  return points_[static_cast<size_t>(i)];
}

Vector3 TweenPath::Evaluate(float param) const {
  if (points_.empty()) return Vector3::Zero();
  if (points_.size() == 1) return points_[0];
  const int segments = SegmentCount();
  // The whole part picks the segment. The clamp lets the very end through: with 3 segments, param
  // 3.0 gives segment 2 at t = 1, the last point.
  int i = std::clamp(static_cast<int>(param), 0, segments - 1);
  float t = std::clamp(param - static_cast<float>(i), 0.0f, 1.0f);
  Vector3 p0 = Control(i - 1), p1 = Control(i), p2 = Control(i + 1), p3 = Control(i + 2);
  float t2 = t * t, t3 = t2 * t;
  return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
         0.5f;
}

float TweenPath::ParamAt(float u) const {
  if (length_ <= 0.0f) return 0.0f;
  const float target = std::clamp(u, 0.0f, 1.0f) * length_;
  // Finds the first sample at or past the target, then interpolates from the one before. With
  // lengths 0, 2, 5 and params 0, 0.5, 1, a target of 3.5 gives f = 0.5 and param 0.75.
  auto it = std::lower_bound(lengths_.begin(), lengths_.end(), target);
  if (it == lengths_.begin()) return 0.0f;
  if (it == lengths_.end()) return params_.back();
  size_t k = static_cast<size_t>(it - lengths_.begin());
  float span = lengths_[k] - lengths_[k - 1];
  float f = span > 0.0f ? (target - lengths_[k - 1]) / span : 0.0f;
  return params_[k - 1] + (params_[k] - params_[k - 1]) * f;
}

Vector3 TweenPath::PointAt(float u) const { return Evaluate(ParamAt(u)); }

Vector3 TweenPath::DirectionAt(float u) const {
  const float param = ParamAt(u);
  const float h = 1e-3f;
  const float maxParam = static_cast<float>(SegmentCount());
  // Takes the slope across a small step on both sides, cut to one side at the ends of the curve.
  float a = std::max(param - h, 0.0f), b = std::min(param + h, maxParam);
  return (Evaluate(b) - Evaluate(a)).Normalized();
}

}  // namespace Engine
