/*
 * Takes binding memory from the block pool and supplies the default change and distance, both
 * worked out over the first Size() floats.
 */
#include "engine/tween/TweenBinding.h"

#include <cmath>

#include "engine/core/BlockPool.h"

namespace Engine {

void* TweenBinding::operator new(std::size_t size) { return BlockPool::Allocate(size); }
void TweenBinding::operator delete(void* block, std::size_t size) noexcept { BlockPool::Release(block, size); }

void TweenBinding::MakeChange(const float* requested, const float* start, float* change) {
  for (int i = 0; i < Size(); ++i) change[i] = requested[i] - start[i];
}

float TweenBinding::Distance(const float* change) const {
  float sq = 0.0f;
  // A change of {3, 4, 0} sums to 25, so the distance is 5.
  for (int i = 0; i < Size(); ++i) sq += change[i] * change[i];
  return std::sqrt(sq);
}

}  // namespace Engine
