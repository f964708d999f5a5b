#include "engine/tween/TweenStore.h"

#include <cassert>

namespace Engine {
namespace {
// Shared by every store in the process, so handles never repeat across runtimes.
uint32_t g_nextGeneration = 0;
// Spares kept beyond this many are let go: a burst of tweens with callbacks
// should not pin its memory for the rest of the run.
constexpr size_t kMaxSpares = 1024;
constexpr size_t kIdRoom = 47;
// Spares made with the store: more extras and timelines than a level has
// alive at once, so a rare peak (a timer starting while a watcher turns)
// does not allocate either.
constexpr size_t kFirstSpareExtras = 64;
constexpr size_t kFirstSpareSequences = 32;
constexpr size_t kItemRoom = 8;

std::unique_ptr<TweenExtras> NewExtras() {
  auto extras = std::make_unique<TweenExtras>();
  // Room for the usual id, so tagging a recycled tween never allocates.
  extras->id.reserve(kIdRoom);
  return extras;
}

std::unique_ptr<SequenceData> NewTimeline() {
  auto sd = std::make_unique<SequenceData>();
  sd->items.reserve(kItemRoom);
  return sd;
}
}  // namespace

TweenStore::TweenStore() {
  pages_.push_back(std::make_unique<TweenRecord[]>(1u << kPageBits));
  capacity_ = 1u << kPageBits;
  // Slot 0 is the null handle; hand out the others lowest first so that
  // records created together sit together.
  free_.reserve(capacity_);
  for (uint32_t s = capacity_ - 1; s >= 1; --s) free_.push_back(s);
  spareExtras_.reserve(kMaxSpares);
  spareSequences_.reserve(kMaxSpares);
  for (size_t i = 0; i < kFirstSpareExtras; ++i) spareExtras_.push_back(NewExtras());
  for (size_t i = 0; i < kFirstSpareSequences; ++i) spareSequences_.push_back(NewTimeline());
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

TweenExtras& TweenStore::ExtrasOf(TweenRecord& r) {
  if (r.extras) return *r.extras;
  if (spareExtras_.empty()) {
    r.extras = NewExtras();
  } else {
    r.extras = std::move(spareExtras_.back());
    spareExtras_.pop_back();
  }
  return *r.extras;
}

std::unique_ptr<SequenceData> TweenStore::NewSequenceData() {
  if (spareSequences_.empty()) return NewTimeline();
  std::unique_ptr<SequenceData> sd = std::move(spareSequences_.back());
  spareSequences_.pop_back();
  return sd;
}

void TweenStore::Recycle(std::unique_ptr<TweenExtras> extras) {
  if (!extras) return;
  // Emptied before it is kept: what the callbacks captured is released here,
  // when the tween goes, as it always was.
  extras->callbacks = TweenCallbacks{};
  extras->id.clear();
  if (std::unique_ptr<SequenceData> sd = std::move(extras->sequence)) {
    sd->items.clear();
    sd->duration = 0;
    sd->lastPlacedStart = 0;
    sd->loopEntered = false;
    if (spareSequences_.size() < kMaxSpares) spareSequences_.push_back(std::move(sd));
  }
  if (spareExtras_.size() < kMaxSpares) spareExtras_.push_back(std::move(extras));
}

}  // namespace Engine
