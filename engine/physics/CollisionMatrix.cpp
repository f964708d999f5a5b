/*
 * Stores one 32-bit row per layer and writes each pair into both rows, so a lookup from either
 * side agrees.
 */
#include "engine/physics/CollisionMatrix.h"

#include <cassert>

namespace Engine {

CollisionMatrix::CollisionMatrix() {
  for (uint32_t& r : rows_) r = kAllLayers;
}

void CollisionMatrix::SetCollides(int32_t a, int32_t b, bool collides) {
  assert(a >= 0 && a < kLayers && b >= 0 && b < kLayers);
  if (collides) {
    // For layers 2 and 5, row 2 gains bit 5 and row 5 gains bit 2.
    rows_[a] |= 1u << b;
    rows_[b] |= 1u << a;
  } else {
    rows_[a] &= ~(1u << b);
    rows_[b] &= ~(1u << a);
  }
  ++version_;
}

bool CollisionMatrix::Collides(int32_t a, int32_t b) const { return (MaskOf(a) & LayerBit(b)) != 0; }

uint32_t CollisionMatrix::MaskOf(int32_t layer) const {
  return layer >= 0 && layer < kLayers ? rows_[layer] : 0u;
}

}  // namespace Engine
