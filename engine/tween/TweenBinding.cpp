#include "engine/tween/TweenBinding.h"

#include <cmath>

namespace Engine {

void TweenBinding::MakeChange(const float* requested, const float* start, float* change) {
  for (int i = 0; i < Size(); ++i) change[i] = requested[i] - start[i];
}

float TweenBinding::Distance(const float* change) const {
  float sq = 0.0f;
  for (int i = 0; i < Size(); ++i) sq += change[i] * change[i];
  return std::sqrt(sq);
}

}  // namespace Engine
