#pragma once
// CollisionMatrix: which of the 32 object layers collide with which. The
// matrix is symmetric; every pair collides by default. Triggers, contacts and
// queries all respect it (a query additionally takes its own layer mask).
#include <cstdint>

namespace Engine {

class CollisionMatrix {
 public:
  static constexpr int32_t kLayers = 32;
  CollisionMatrix();

  // Layers outside 0..31 are a programmer error (asserted).
  void SetCollides(int32_t a, int32_t b, bool collides);
  bool Collides(int32_t a, int32_t b) const;
  // Bit i set: `layer` collides with layer i.
  uint32_t MaskOf(int32_t layer) const;
  // Bumped on every change, so the world can refresh its filters.
  uint64_t Version() const { return version_; }

 private:
  uint32_t rows_[kLayers];
  uint64_t version_ = 0;
};

// Bit of one layer in a mask (layers outside 0..31 give no bit).
inline uint32_t LayerBit(int32_t layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

}  // namespace Engine
