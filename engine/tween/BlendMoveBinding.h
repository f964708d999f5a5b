#pragma once
// BlendMoveBinding: a blendable move. The value is a private offset tweened
// from 0; each write adds the difference since the last write to the world
// position, so several blended moves add up and a kill keeps the offset.
#include "engine/core/Transform.h"
#include "engine/tween/TweenBinding.h"

namespace Engine {

class BlendMoveBinding final : public TweenBinding {
 public:
  explicit BlendMoveBinding(Transform& t) : transform_(&t) {}
  int Size() const override { return 3; }
  void Read(float* out) override { out[0] = out[1] = out[2] = 0.0f; }
  void Write(const float* value) override;

 private:
  Ref<Transform> transform_;
  Vector3 applied_;
};

}  // namespace Engine
