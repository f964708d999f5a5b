/*
 * Moves the transform by the change in offset alone, so movement from elsewhere survives.
 */
#include "engine/tween/BlendMoveBinding.h"

namespace Engine {

void BlendMoveBinding::Write(const float* value) {
  Vector3 now{value[0], value[1], value[2]};
  if (Transform* t = transform_.Get()) t->SetPosition(t->Position() + (now - applied_));
  applied_ = now;
}

}  // namespace Engine
