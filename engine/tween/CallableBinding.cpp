#include "engine/tween/CallableBinding.h"

#include <cmath>

namespace Engine {

int TweenValueTraits<int>::Unpack(const float* f) {
  // nearbyint rounds in the default mode, to nearest with ties to even.
  return static_cast<int>(std::nearbyint(f[0]));
}

}  // namespace Engine
