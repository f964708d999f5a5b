#include "engine/tween/TweenStore.h"

#include <cassert>

namespace Engine {
namespace {
// Shared by every store in the process, so handles never repeat across runtimes.
uint32_t g_nextGeneration = 0;
}  // namespace

TweenStore::TweenStore() {
  pages_.push_back(std::make_unique<TweenRecord[]>(1u << kPageBits));
  capacity_ = 1u << kPageBits;
  // Slot 0 is the null handle; hand out the others lowest first so that
  // records created together sit together.
  free_.reserve(capacity_);
  for (uint32_t s = capacity_ - 1; s >= 1; --s) free_.push_back(s);
}

TweenStore::~TweenStore() = default;

TweenId TweenStore::Allocate() {
  if (free_.empty()) {
    uint32_t base = capacity_;
    pages_.push_back(std::make_unique<TweenRecord[]>(1u << kPageBits));
    capacity_ += 1u << kPageBits;
    for (uint32_t s = capacity_ - 1; s >= base; --s) free_.push_back(s);
  }
  uint32_t slot = free_.back();
  free_.pop_back();
  TweenRecord& r = At(slot);
  assert(!r.inUse);
  r.inUse = true;
  if (++g_nextGeneration == 0) ++g_nextGeneration;
  r.generation = g_nextGeneration;
  ++inUse_;
  return TweenId{slot, r.generation};
}

void TweenStore::Free(uint32_t slot) {
  TweenRecord& r = At(slot);
  assert(r.inUse);
  r = TweenRecord{};
  free_.push_back(slot);
  --inUse_;
}

}  // namespace Engine
