#pragma once
// PathBinding: a transform moved along a TweenPath. The value is the share of
// the path's length travelled (0..1); the path is built at startup from the
// transform's position then and the given points, and its length is the
// distance of a speed-based tween.
#include <optional>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenBinding.h"
#include "engine/tween/TweenPath.h"

namespace Engine {

class PathBinding final : public TweenBinding {
 public:
  PathBinding(Transform& t, std::vector<Vector3> points, PathOptions options)
      : transform_(&t), points_(std::move(points)), options_(options) {}
  int Size() const override { return 1; }
  void Read(float* out) override;
  void MakeChange(const float*, const float*, float* change) override { change[0] = 1.0f; }
  float Distance(const float*) const override { return path_ ? path_->Length() : 0.0f; }
  void Write(const float* value) override;

 private:
  Ref<Transform> transform_;
  std::vector<Vector3> points_;
  PathOptions options_;
  std::optional<TweenPath> path_;
};

}  // namespace Engine
