/*
 * Plays a sequence's timeline by cutting each update at loop ends and walking the items that each
 * piece touches. Step produces the pieces, RunSegment maps them through the ease and the yoyo
 * direction, and Drive hands each nested tween its own local time. User callbacks can restart or
 * kill the sequence midway, so its epoch is compared after they run and the walk stops on a
 * change. Completing, rewinding and killing go over the same item list without using the timeline.
 */
#include "engine/tween/TweenSequencer.h"

#include <algorithm>

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenStepper.h"

namespace Engine {

namespace {
constexpr double kEps = TweenStepper::kEpsilon;
}

// The ease bends the time of the whole loop, on top of each nested tween's own ease. With OutQuad
// and a length of 4, t = 2 maps to 3. A zero length returns early to avoid dividing by it.
double TweenSequencer::MapTime(const TweenRecord& seq, double t, double length) const {
  if (seq.ease == Ease::Linear || length <= 0.0) return t;
  return length * EaseValue(seq.ease, static_cast<float>(t / length));
}

void TweenSequencer::Drive(const SequenceItem& item, double localTime) {
  TweenRecord* r = manager_.Find(item.tween);
  if (!r || r->state.dead) return;
  double t = std::clamp(localTime - item.start, 0.0, item.length);
  // Snaps to the exact end when within kEps, so rounding can't leave the tween just short of
  // complete.
  if (localTime + kEps >= item.start + item.length) t = item.length;
  stepper_.DriveNested(item.tween.slot, *r, t);
}

bool TweenSequencer::RunSegment(TweenRecord& seq, int loop, double from, double to, bool entering, uint32_t epoch) {
  SequenceData& sd = *seq.extras->sequence;
  const double length = sd.duration;
  const bool backward = seq.loopMode == LoopMode::Yoyo && (loop & 1);
  auto local = [&](double t) {
    double m = MapTime(seq, t, length);
    return backward ? length - m : m;
  };
  const double T = local(to);
  // On entry F lies outside the loop, because the forward test excludes F itself: from -1 a
  // callback at 0 fires, from 0 it would not.
  const double F = entering ? (backward ? length + 1.0 : -1.0) : local(from);
  auto changed = [&] { return seq.state.dead || seq.epoch != epoch; };
  // Items are indexed, not iterated: a callback may not add items, but the
  // vector is re-read each time so nothing dangles.
  if (T >= F) {
    for (size_t i = 0; i < sd.items.size(); ++i) {
      const SequenceItem& item = sd.items[i];
      if (item.tween.IsNull()) {
        if (F < item.start && item.start <= T + kEps && item.call) {
          item.call();
          if (changed()) return false;
        }
      } else if (item.start <= T + kEps && item.start + item.length > F) {
        Drive(item, T);
        if (changed()) return false;
      }
    }
  } else {
    // Backward (yoyo) loops drive the tweens back; callbacks stay silent.
    for (size_t i = sd.items.size(); i-- > 0;) {
      const SequenceItem& item = sd.items[i];
      if (item.tween.IsNull()) continue;
      if (item.start <= F && item.start + item.length + kEps >= T) {
        Drive(item, T);
        if (changed()) return false;
      }
    }
  }
  return true;
}

void TweenSequencer::Step(uint32_t slot, TweenRecord& seq, double step) {
  SequenceData& sd = *seq.extras->sequence;
  const uint32_t epoch = seq.epoch;
  const double length = sd.duration;
  const bool zeroLength = length <= kEps;
  bool finishedLast = false;
  double remaining = step;
  for (int guard = 0; guard < kMaxLoopsPerUpdate; ++guard) {
    const bool entering = !sd.loopEntered;
    sd.loopEntered = true;
    const double from = seq.position;
    double to = zeroLength ? length : from + remaining;
    const bool endsLoop = zeroLength || to + kEps >= length;
    if (endsLoop) {
      // Time past the loop's end carries over. With length 2, position 1.5 and step 3, the pieces
      // are 1.5 to 2, 0 to 2 and 0 to 0.5, if enough loops are left.
      remaining = std::max(0.0, to - length);
      to = length;
    } else {
      remaining = 0;
    }
    if (!RunSegment(seq, seq.loopsDone, from, to, entering, epoch)) return;
    // Stored only after the walk succeeds, so a restart from a callback keeps the position it set.
    seq.position = to;
    if (!endsLoop) break;
    if (seq.loops >= 0 && seq.loopsDone + 1 >= seq.loops) {
      seq.loopsDone = seq.loops;
      seq.state.complete = true;
      finishedLast = true;
      break;
    }
    // A loop that wraps reports its end before the next loop's callbacks run;
    // the last loop's end is reported after on-update, as for a tween.
    stepper_.Fire(seq, &TweenCallbacks::loopEnded);
    if (seq.state.dead || seq.epoch != epoch) return;
    ++seq.loopsDone;
    // Yoyo skips this: its nested tweens already stand where the next loop begins.
    if (seq.loopMode != LoopMode::Yoyo) RewindItems(seq);
    if (seq.state.dead || seq.epoch != epoch) return;
    seq.position = 0;
    sd.loopEntered = false;
    // An endless zero-length sequence moves one loop per update.
    if (zeroLength && seq.loops < 0) break;
  }
  // Reached also when the loop limit runs out; the time still left is then dropped.
  if (!stepper_.CheckAlive(slot, seq)) return;
  stepper_.Fire(seq, &TweenCallbacks::updated);
  if (seq.epoch != epoch) return;
  if (!finishedLast) return;
  stepper_.Fire(seq, &TweenCallbacks::loopEnded);
  if (seq.epoch != epoch) return;
  stepper_.Fire(seq, &TweenCallbacks::completed);
  if (seq.epoch != epoch) return;
  if (seq.autoKill && seq.state.complete) manager_.KillRecord(slot, seq);
}

bool TweenSequencer::CompleteItems(TweenRecord& seq) {
  SequenceData& sd = *seq.extras->sequence;
  const uint32_t epoch = seq.epoch;
  for (size_t i = 0; i < sd.items.size(); ++i) {
    const SequenceItem& item = sd.items[i];
    if (item.tween.IsNull()) continue;
    TweenRecord* r = manager_.Find(item.tween);
    if (!r || r->state.dead) continue;
    if (!stepper_.CheckAlive(item.tween.slot, *r)) continue;
    // Captures in item order, after earlier items wrote their ends, so a later tween on the same
    // value starts from where the previous one finished.
    if (!r->state.captured) stepper_.Capture(*r);
    if (r->state.complete) continue;
    const uint32_t nestedEpoch = r->epoch;
    // Jumps to the end of the tween's last loop, since item.length covers all its loops.
    TweenStepper::SetTotalTime(*r, item.length);
    if (!stepper_.WriteCurrent(item.tween.slot, *r)) continue;
    stepper_.Fire(*r, &TweenCallbacks::updated);
    if (r->epoch == nestedEpoch) stepper_.Fire(*r, &TweenCallbacks::completed);
    if (seq.state.dead || seq.epoch != epoch) return false;
  }
  return true;
}

void TweenSequencer::RewindItems(TweenRecord& seq) {
  SequenceData& sd = *seq.extras->sequence;
  // If one tween goes 0 to 1 and the next 1 to 2 on the same value, this writes 1 and then 0,
  // leaving the true start.
  for (size_t i = sd.items.size(); i-- > 0;) {
    const SequenceItem& item = sd.items[i];
    if (item.tween.IsNull()) continue;
    if (TweenRecord* r = manager_.Find(item.tween)) stepper_.Rewind(item.tween.slot, *r);
  }
}

void TweenSequencer::KillItems(TweenRecord& seq) {
  // A record without sequence data has no nested tweens to kill.
  if (!seq.extras || !seq.extras->sequence) return;
  SequenceData& sd = *seq.extras->sequence;
  for (const SequenceItem& item : sd.items) {
    if (item.tween.IsNull()) continue;
    if (TweenRecord* r = manager_.Find(item.tween)) manager_.KillRecord(item.tween.slot, *r);
  }
}

}  // namespace Engine
