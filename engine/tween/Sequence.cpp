/*
 * Builds a sequence's timeline: tweens go through Add and callbacks through AddCall, which turn
 * each request into a SequenceItem with a start time and keep the items in start order. Items,
 * length and last placed start live in the sequence's own record. Once that record is locked, the
 * building calls log a warning and change nothing. They return the sequence either way, so a chain
 * goes on after a refused item.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/TweenRecord.h"

namespace Engine {

Sequence& Sequence::Then(const Tween& t) { return Add(Place::End, 0, t); }
Sequence& Sequence::WithPrevious(const Tween& t) { return Add(Place::WithPrevious, 0, t); }
Sequence& Sequence::At(float position, const Tween& t) { return Add(Place::At, position, t); }
Sequence& Sequence::InFront(const Tween& t) { return Add(Place::Front, 0, t); }

Sequence& Sequence::Wait(float seconds) {
  TweenRecord* seq = Record();
  if (!seq || seq->Locked()) {
    if (seq) Log::Warning("Sequence::Wait ignored: the sequence has already started");
    return *this;
  }
  // A zero, negative or NaN wait adds nothing.
  seq->extras->sequence->duration += seconds > 0.0f ? seconds : 0.0f;
  return *this;
}

Sequence& Sequence::ThenCall(std::function<void()> fn) { return AddCall(true, 0, std::move(fn)); }
Sequence& Sequence::CallAt(float position, std::function<void()> fn) { return AddCall(false, position, std::move(fn)); }

namespace {
// Inserts after every item that starts at or before `item.start` (stable order).
void InsertSorted(std::vector<SequenceItem>& items, SequenceItem item) {
  auto at = std::upper_bound(items.begin(), items.end(), item.start,
                             [](double s, const SequenceItem& i) { return s < i.start; });
  items.insert(at, std::move(item));
}
}  // namespace

Sequence& Sequence::AddCall(bool atEnd, double position, std::function<void()> fn) {
  TweenRecord* seq = Record();
  if (!seq || seq->Locked()) {
    if (seq) Log::Warning("Sequence callback ignored: the sequence has already started");
    return *this;
  }
  SequenceData& sd = *seq->extras->sequence;
  SequenceItem item;
  item.start = atEnd ? sd.duration : std::max(0.0, position);
  item.call = std::move(fn);
  // A callback past the end lengthens the sequence: with length 2, CallAt(3, f) makes it 3.
  sd.duration = std::max(sd.duration, item.start);
  InsertSorted(sd.items, std::move(item));
  return *this;
}

Sequence& Sequence::Add(Place place, double position, const Tween& t) {
  TweenRecord* seq = Record();
  TweenManager* m = TweenManager::Existing();
  if (!seq || !m) return *this;
  if (seq->Locked()) {
    Log::Warning("Sequence item ignored: the sequence has already started");
    return *this;
  }
  TweenRecord* r = m->Find(t.Id());
  if (!r || r->state.dead || r->parent != 0 || r->state.captured || r->kind != TweenKind::Value || t.Id() == id_) {
    Log::Warning("Sequence item ignored: the tween is dead, already started or already in a sequence");
    return *this;
  }
  SequenceData& sd = *seq->extras->sequence;
  if (r->loops < 0) {
    Log::Warning("an endless tween placed in a sequence plays one loop");
    // Has to happen before length is computed, which a negative loop count would make negative.
    r->loops = 1;
  }
  r->parent = id_.slot;
  r->autoKill = false;
  r->speedBased = false;  // the number given is used as seconds
  if (r->speed > 0.0f && r->duration == 0.0f) r->duration = r->speed;
  const double length = static_cast<double>(r->duration) * r->loops;
  // The delay moves into the item's start and is then cleared, so it isn't counted twice.
  const double offset = r->delay;
  r->delay = 0;
  r->state.delayDone = true;
  ++m->stale_;

  double at = 0;
  switch (place) {
    case Place::End: at = sd.duration; break;
    case Place::WithPrevious: at = sd.lastPlacedStart; break;
    case Place::At: at = std::max(0.0, position); break;
    case Place::Front: {
      // A delay of 0.5 and two loops of 1 second shift everything by 2.5: an item at 3 moves to
      // 5.5, and the new tween runs from 0.5 to 2.5.
      const double shift = offset + length;
      for (SequenceItem& i : sd.items) i.start += shift;
      sd.duration += shift;
      at = 0;
      break;
    }
  }
  SequenceItem item;
  item.start = at + offset;
  item.length = length;
  item.tween = t.Id();
  // Stored without the delay, so a following WithPrevious tween adds just its own delay to the
  // same base.
  sd.lastPlacedStart = at;
  sd.duration = std::max(sd.duration, item.start + length);
  // Goes first even if an existing item has the same start; InsertSorted would put it after that
  // item.
  if (place == Place::Front) sd.items.insert(sd.items.begin(), std::move(item));
  else InsertSorted(sd.items, std::move(item));
  return *this;
}

}  // namespace Engine
