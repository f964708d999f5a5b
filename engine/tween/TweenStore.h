#pragma once
// TweenStore: the records of one manager in pages of fixed size, addressed by
// slot and checked by generation. Pages never move, so a record reference
// survives the creation of more tweens.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/TweenRecord.h"

namespace Engine {

class TweenStore {
 public:
  TweenStore();
  ~TweenStore();
  TweenStore(const TweenStore&) = delete;
  TweenStore& operator=(const TweenStore&) = delete;

  // A fresh record in use, with a process-unique generation.
  TweenId Allocate();
  // Resets the record and returns its slot for reuse.
  void Free(uint32_t slot);

  // The record of a live handle (in use, generation matches), else null.
  TweenRecord* Find(TweenId id) {
    if (id.slot == 0 || id.slot >= capacity_) return nullptr;
    TweenRecord& r = At(id.slot);
    return r.inUse && r.generation == id.generation ? &r : nullptr;
  }
  const TweenRecord* Find(TweenId id) const { return const_cast<TweenStore*>(this)->Find(id); }
  TweenRecord& At(uint32_t slot) { return pages_[slot >> kPageBits][slot & kPageMask]; }
  uint32_t Capacity() const { return capacity_; }
  size_t InUse() const { return inUse_; }

 private:
  static constexpr uint32_t kPageBits = 10;
  static constexpr uint32_t kPageMask = (1u << kPageBits) - 1;
  std::vector<std::unique_ptr<TweenRecord[]>> pages_;
  std::vector<uint32_t> free_;
  uint32_t capacity_ = 0;
  size_t inUse_ = 0;
};

}  // namespace Engine
