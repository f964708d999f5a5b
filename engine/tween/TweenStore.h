#pragma once
// TweenStore: the records of one manager in pages of fixed size, addressed by
// slot and checked by generation. Pages never move, so a record reference
// survives the creation of more tweens.
//
// Freed records, and the extras of removed tweens (callbacks, id, sequence
// timeline), are kept for reuse with their storage, so a steady state that
// creates and removes tweens allocates nothing.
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

  // The record's extras, taken from the spares on first use.
  TweenExtras& ExtrasOf(TweenRecord& r);
  // An empty sequence timeline, from the spares when there is one.
  std::unique_ptr<SequenceData> NewSequenceData();
  // Empties the extras of a removed record (its callbacks and their captures
  // go now) and keeps them, and their timeline, for reuse.
  void Recycle(std::unique_ptr<TweenExtras> extras);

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
  std::vector<std::unique_ptr<TweenExtras>> spareExtras_;
  std::vector<std::unique_ptr<SequenceData>> spareSequences_;
  uint32_t capacity_ = 0;
  size_t inUse_ = 0;
};

}  // namespace Engine
