/*
 * Creates tween and sequence records, files their ids in one list per pass, and runs each list
 * when the runtime reaches the matching frame point. The stepper advances the tweens and the
 * sequencer looks after sequence items, while the manager decides when records go. Removal takes
 * two steps: KillRecord marks the record dead and queues its slot, then Flush frees the slot and
 * fires on-kill once the outermost BusyScope closes. The lists may hold leftover ids, so code that
 * walks them looks each id up and tests its record.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Runtime.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSequencer.h"
#include "engine/tween/TweenStepper.h"

namespace Engine {

// Marks the manager busy while a pass or a callback runs: kills then only mark
// records dead, and the last scope to close removes them.
class TweenManager::BusyScope {
 public:
  explicit BusyScope(TweenManager& m) : m_(m) { ++m_.busy_; }
  ~BusyScope() {
    // Scopes nest, for example when a callback kills a tween during a pass; only the one that
    // brings the count back to 0 flushes.
    if (--m_.busy_ == 0) m_.Flush();
  }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  TweenManager& m_;
};

TweenManager::TweenManager()
    : runtime_(&Runtime::Current()),
      stepper_(std::make_unique<TweenStepper>(*this)),
      sequencer_(std::make_unique<TweenSequencer>(*this, *stepper_)) {
  runtime_->AtPoint(FramePoint::FixedTweens, [this](float dt) { RunPass(TweenPass::Fixed, dt); });
  runtime_->AtPoint(FramePoint::NormalTweens, [this](float dt) { RunPass(TweenPass::Normal, dt); });
  runtime_->AtPoint(FramePoint::LateTweens, [this](float dt) { RunPass(TweenPass::Late, dt); });
  // Room for what a level runs at once, stale entries awaiting compaction
  // (CompactLists) included, so the lists stop growing early.
  for (std::vector<TweenId>& list : order_) list.reserve(256);
  pending_.reserve(256);
  scratch_.reserve(64);
}

// Records go without callbacks: the objects they would call into are gone.
TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Current() { return Runtime::Current().Get<TweenManager>(); }

TweenManager* TweenManager::Existing() {
  Runtime* rt = Runtime::TryCurrent();
  return rt ? rt->Find<TweenManager>() : nullptr;
}

TweenId TweenManager::Create(std::unique_ptr<TweenBinding> binding, const float* end, float duration) {
  // The limit of 4 matches the float[4] that Accessor packs the end into.
  assert(binding && binding->Size() >= 1 && binding->Size() <= 4);
  TweenId id = store_.Allocate();
  TweenRecord& r = store_.At(id.slot);
  r.serial = nextSerial_++;
  r.size = static_cast<uint8_t>(binding->Size());
  // At creation this holds the requested end, not a difference: the start value is not read until
  // startup. The caller's array must have at least Size() floats.
  for (int i = 0; i < r.size; ++i) r.change[i] = end[i];
  r.duration = duration > 0.0f ? duration : 0.0f;
  r.binding = std::move(binding);
  // A new tween goes in the Normal list; SetPass moves it later through MovePass.
  order_[static_cast<int>(TweenPass::Normal)].push_back(id);
  return id;
}

Tween TweenManager::Rotation(std::function<Quaternion()> get, std::function<void(Quaternion)> set, Vector3 endEuler,
                             float duration, RotateMode mode) {
  float end[3] = {endEuler.x, endEuler.y, endEuler.z};
  return Custom(std::make_unique<EulerBinding>(std::move(get), std::move(set), mode), end, duration);
}
Tween TweenManager::Custom(std::unique_ptr<TweenBinding> binding, const float* end, float duration) {
  return Tween(Create(std::move(binding), end, duration));
}

Sequence TweenManager::NewSequence() {
  TweenId id = store_.Allocate();
  TweenRecord& r = store_.At(id.slot);
  r.serial = nextSerial_++;
  r.kind = TweenKind::Sequence;
  r.ease = Ease::Linear;
  r.size = 0;
  store_.ExtrasOf(r).sequence = store_.NewSequenceData();
  order_[static_cast<int>(TweenPass::Normal)].push_back(id);
  return Sequence(id);
}

void TweenManager::RunPass(TweenPass pass, float dt) {
  // Erasing entries would shift a list under a walk in progress, so this waits until nothing is
  // busy. With 100 stale entries, 700 records in use trigger it (800 > 700) but 1000 do not.
  if (busy_ == 0 && stale_ > 64 && stale_ * 8 > store_.InUse()) CompactLists();
  BusyScope scope(*this);
  // The fixed pass has a single step, so unscaled tweens in it get dt too.
  const float unscaledStep = pass == TweenPass::Fixed ? dt : runtime_->GetTime().unscaledDeltaTime;
  std::vector<TweenId>& list = order_[static_cast<int>(pass)];
  // Tweens created during the pass wait for the next one; the list may grow
  // (and move) meanwhile, so the stepper indexes it.
  stepper_->UpdateList(list, list.size(), pass, dt, unscaledStep);
}

void TweenManager::KillRecord(uint32_t slot, TweenRecord& r) {
  // Without this test a second kill would queue the slot twice, and Flush would remove it twice.
  if (r.state.dead) return;
  r.state.dead = true;
  r.state.playing = false;
  ++r.epoch;
  ++stale_;
  BusyScope scope(*this);  // the record goes when the outermost scope closes
  pending_.push_back(slot);
  if (r.kind == TweenKind::Sequence) sequencer_->KillItems(r);
}

void TweenManager::Remove(uint32_t slot) {
  TweenRecord& r = store_.At(slot);
  // The extras are taken out before the slot is freed, so the on-kill callback runs on a local
  // copy of the pointer with the record already gone. The reference r must not be used after Free.
  std::unique_ptr<TweenExtras> extras = std::move(r.extras);
  store_.Free(slot);
  if (extras && extras->callbacks.killed) extras->callbacks.killed();
  store_.Recycle(std::move(extras));
}

void TweenManager::Flush() {
  if (flushing_) return;
  flushing_ = true;
  // Keeps the count above 0, so a scope opened by an on-kill callback does not end in another
  // flush. The loop goes by index because such a callback may grow pending_.
  ++busy_;
  // On-kill callbacks may kill more: they join the same list.
  for (size_t i = 0; i < pending_.size(); ++i) Remove(pending_[i]);
  pending_.clear();
  --busy_;
  flushing_ = false;
}

void TweenManager::CompactLists() {
  for (int p = 0; p < kTweenPassCount; ++p) {
    std::erase_if(order_[p], [&](TweenId id) {
      const TweenRecord* r = store_.Find(id);
      // An entry is stale when its record is gone or dead, when a sequence now drives it, or when
      // it has moved to another pass.
      return !r || r->state.dead || r->parent != 0 || static_cast<int>(r->pass) != p;
    });
  }
  stale_ = 0;
}

void TweenManager::MovePass(TweenId id, TweenPass pass) {
  TweenRecord* r = store_.Find(id);
  if (!r || r->pass == pass) return;
  r->pass = pass;
  // The old list still holds the id. Its pass no longer matches, so it counts as stale until the
  // next compaction.
  ++stale_;
  std::vector<TweenId>& list = order_[static_cast<int>(pass)];
  list.push_back(id);
  if (busy_ > 0) return;  // a pass may be walking this list: keep it append-only
  // Keep creation order: move the entry back past newer tweens.
  for (size_t i = list.size() - 1; i > 0; --i) {
    const TweenRecord* prev = store_.Find(list[i - 1]);
    // Appending serial 5 to 3, 7, 9 swaps it past 9 and 7 and stops at 3, giving 3, 5, 7, 9. An
    // entry without a record also ends the search.
    if (!prev || prev->serial < r->serial) break;
    std::swap(list[i - 1], list[i]);
  }
}

std::vector<TweenId> TweenManager::TakeScratch() {
  // Moving the list out leaves the member empty, so a nested bulk call gets a list of its own
  // instead of overwriting this one.
  std::vector<TweenId> list = std::move(scratch_);
  list.clear();
  return list;
}

void TweenManager::ReturnScratch(std::vector<TweenId>&& list) {
  // A nested bulk call (from a callback) had to grow a list of its own: keep
  // the larger one.
  if (list.capacity() > scratch_.capacity()) scratch_ = std::move(list);
}

// Gathers the matches first and acts on them afterwards, because completing or killing can run
// callbacks that change the pass lists.
template <class Pred>
int TweenManager::ForTopLevel(Pred&& match, bool complete) {
  std::vector<TweenId> hits = TakeScratch();
  for (int p = 0; p < kTweenPassCount; ++p) {
    for (TweenId id : order_[p]) {
      const TweenRecord* r = store_.Find(id);
      if (r && !r->state.dead && r->parent == 0 && static_cast<int>(r->pass) == p && match(*r)) hits.push_back(id);
    }
  }
  // The hits were gathered pass by pass; sorting by serial puts them in creation order across
  // passes. Nothing has run since the lookup, so At needs no check.
  std::sort(hits.begin(), hits.end(),
            [&](TweenId a, TweenId b) { return store_.At(a.slot).serial < store_.At(b.slot).serial; });
  int count = 0;
  {
    // One scope covers the whole batch, so on-kill callbacks wait until each hit has been handled.
    BusyScope scope(*this);
    for (TweenId id : hits) {
      TweenRecord* r = store_.Find(id);
      // An earlier hit may have killed this one, through a callback for instance; it is then
      // neither handled again nor counted.
      if (!r || r->state.dead) continue;
      ++count;
      if (complete) stepper_->Complete(id.slot, *r, true);
      else KillRecord(id.slot, *r);
    }
  }
  ReturnScratch(std::move(hits));
  return count;
}

// Unlike ForTopLevel, this opens no scope around the batch. Each Complete has its own, so outside
// a pass the records killed by one call are flushed before the next, and the id is looked up again
// each time.
template <class Pred>
int TweenManager::CompleteMatching(Pred&& match) {
  std::vector<TweenId> hits = TakeScratch();
  for (int p = 0; p < kTweenPassCount; ++p)
    for (TweenId id : order_[p])
      if (const TweenRecord* r = store_.Find(id); r && !r->state.dead && r->parent == 0 && match(*r)) hits.push_back(id);
  int count = 0;
  for (TweenId id : hits) {
    if (!store_.Find(id)) continue;
    Complete(id, false);
    ++count;
  }
  ReturnScratch(std::move(hits));
  return count;
}

int TweenManager::KillTarget(const Object& target, bool complete) {
  const ObjectId t = target.Id();
  return ForTopLevel([t](const TweenRecord& r) { return r.target == t; }, complete);
}

int TweenManager::KillTagged(std::string_view id, bool complete) {
  return ForTopLevel([id](const TweenRecord& r) { return r.extras && r.extras->id == id; }, complete);
}

int TweenManager::CompleteTarget(const Object& target) {
  const ObjectId t = target.Id();
  return CompleteMatching([t](const TweenRecord& r) { return r.target == t; });
}

int TweenManager::CompleteTagged(std::string_view tag) {
  return CompleteMatching([tag](const TweenRecord& r) { return r.extras && r.extras->id == tag; });
}

int TweenManager::KillAllExcept(std::span<const std::string_view> keepIds, bool complete) {
  return ForTopLevel(
      [keepIds](const TweenRecord& r) {
        // A tween without a tag cannot be named in keepIds, so it is killed.
        if (!r.extras || r.extras->id.empty()) return true;
        return std::find(keepIds.begin(), keepIds.end(), std::string_view(r.extras->id)) == keepIds.end();
      },
      complete);
}

size_t TweenManager::Count() const {
  size_t n = 0;
  for (int p = 0; p < kTweenPassCount; ++p)
    for (TweenId id : order_[p]) {
      const TweenRecord* r = store_.Find(id);
      if (r && !r->state.dead && r->parent == 0 && static_cast<int>(r->pass) == p) ++n;
    }
  return n;
}

void TweenManager::Pause(TweenId id) {
  if (TweenRecord* r = store_.Find(id); r && !r->state.dead && r->parent == 0) r->state.playing = false;
}

void TweenManager::Play(TweenId id) {
  TweenRecord* r = store_.Find(id);
  // A complete tween has to go through Restart to move again.
  if (!r || r->state.dead || r->parent != 0 || r->state.complete) return;
  // Cleared before the playing test, so Play also wakes a parked tween whose playing flag is still
  // set.
  r->state.parked = false;
  if (r->state.playing) return;
  r->state.playing = true;
  r->state.playPending = true;
}

void TweenManager::Restart(TweenId id, bool includeDelay) {
  TweenRecord* r = store_.Find(id);
  if (!r || r->state.dead) return;
  BusyScope scope(*this);
  stepper_->Restart(id.slot, *r, includeDelay);
}

void TweenManager::Complete(TweenId id, bool thenKill) {
  TweenRecord* r = store_.Find(id);
  if (!r || r->state.dead) return;
  BusyScope scope(*this);
  stepper_->Complete(id.slot, *r, thenKill);
}

void TweenManager::Kill(TweenId id, bool complete) {
  TweenRecord* r = store_.Find(id);
  if (!r || r->state.dead || r->parent != 0) return;
  if (complete) {
    Complete(id, true);
    return;
  }
  KillRecord(id.slot, *r);
}

void TweenManager::Retarget(TweenId id, const float* end, int size, bool snapStart) {
  TweenRecord* r = store_.Find(id);
  // The stepper receives a bare pointer without a length, so the sizes must agree here: a float
  // retarget passes the address of a single float.
  if (!r || r->state.dead || r->size != size) return;
  BusyScope scope(*this);
  stepper_->Retarget(id.slot, *r, end, snapStart);
}

}  // namespace Engine
