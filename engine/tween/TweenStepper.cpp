#include "engine/tween/TweenStepper.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSequencer.h"

// The per-update helpers are forced inline: a pass calls them for every
// running tween, and the calls cost more than the work.
#define MH_TWEEN_HOT __attribute__((always_inline)) inline

namespace Engine {

namespace {
// dead, playing, captured, startFired, playPending, complete, parked, delayDone
constexpr TweenState kSteady{false, true, true, true, false, false, false, true};

MH_TWEEN_HOT bool IsSteady(const TweenRecord& r) {
  uint64_t now, steady;
  std::memcpy(&now, &r.state, sizeof now);
  std::memcpy(&steady, &kSteady, sizeof steady);
  return now == steady && !r.extras && r.kind == TweenKind::Value && (r.target.index | r.owner.index) == 0;
}

// The common eases without a call; the rest through the table.
MH_TWEEN_HOT float Eased(Ease ease, float p) {
  if (ease == Ease::OutQuad) return p * (2.0f - p);
  if (ease == Ease::Linear) return p;
  return EaseValue(ease, p);
}
}  // namespace

void TweenStepper::SetDuration(TweenRecord& r, float seconds) {
  r.duration = seconds > 0.0f ? seconds : 0.0f;
  r.inverseDuration = r.duration > 0.0f ? 1.0f / r.duration : 0.0f;
}

bool TweenStepper::CheckAlive(uint32_t slot, TweenRecord& r) { return AliveHot(slot, r); }

MH_TWEEN_HOT bool TweenStepper::AliveHot(uint32_t slot, TweenRecord& r) {
  // Index 0 is the null id: most tweens have no owner, so this stays cheap.
  if ((r.target.index != 0 && !Object::IsAlive(r.target)) || (r.owner.index != 0 && !Object::IsAlive(r.owner))) {
    manager_.KillRecord(slot, r);
    return false;
  }
  return true;
}

void TweenStepper::Fire(TweenRecord& r, std::function<void()> TweenCallbacks::*which) { FireHot(r, which); }

MH_TWEEN_HOT void TweenStepper::FireHot(TweenRecord& r, std::function<void()> TweenCallbacks::*which) {
  if (!r.extras) return;
  auto& fn = r.extras->callbacks.*which;
  if (fn) fn();
}

MH_TWEEN_HOT int TweenStepper::AdvanceTime(TweenRecord& r, double step) {
  const double d = r.duration;
  if (d <= 0.0) {
    // An endless zero-length tween moves one loop per update and never ends.
    if (r.loops < 0) {
      ++r.loopsDone;
      return 1;
    }
    int n = std::max(r.loops - r.loopsDone, 0);
    r.loopsDone = r.loops;
    r.position = 0;
    r.state.complete = true;
    return n;
  }
  r.position += step;
  if (r.position + kEpsilon < d) return 0;
  double n = std::floor((r.position + kEpsilon) / d);
  if (r.loops >= 0 && r.loopsDone + n >= r.loops) {
    int finished = r.loops - r.loopsDone;
    r.loopsDone = r.loops;
    r.position = d;
    r.state.complete = true;
    return finished;
  }
  r.loopsDone += static_cast<int>(n);
  r.position = std::max(0.0, r.position - n * d);
  return static_cast<int>(n);
}

MH_TWEEN_HOT void TweenStepper::Evaluate(const TweenRecord& r, float* out) const {
  int loop = r.state.complete ? std::max(r.loops - 1, 0) : r.loopsDone;
  float p;
  if (r.duration <= 0.0f) {
    p = r.state.complete ? 1.0f : 0.0f;
    if (!r.state.complete && r.loopsDone > 0) {  // endless zero-length: the end of the last loop
      loop = r.loopsDone - 1;
      p = 1.0f;
    }
  } else {
    p = static_cast<float>(r.position) * r.inverseDuration;
    p = p < 0.0f ? 0.0f : (p > 1.0f ? 1.0f : p);
  }
  if (r.loopMode == LoopMode::Yoyo && (loop & 1)) p = 1.0f - p;
  const float e = Eased(r.ease, p);
  const float k = r.loopMode == LoopMode::Incremental ? static_cast<float>(loop) : 0.0f;
  for (int i = 0; i < r.size; ++i) out[i] = r.start[i] + r.change[i] * k + r.change[i] * e;
}

bool TweenStepper::WriteCurrent(uint32_t slot, TweenRecord& r) { return WriteHot(slot, r); }

MH_TWEEN_HOT bool TweenStepper::WriteHot(uint32_t slot, TweenRecord& r) {
  if (!AliveHot(slot, r)) return false;
  if (!r.binding) return true;
  float v[4];
  Evaluate(r, v);
  r.binding->Write(v);
  return true;
}

float TweenStepper::SpeedDuration(const TweenRecord& r) const {
  if (r.speed <= 0.0f) {
    Log::Warning("a speed-based tween has a speed of " + std::to_string(r.speed) + ": it completes at once");
    return 0.0f;
  }
  return r.binding ? r.binding->Distance(r.change) / r.speed : 0.0f;
}

void TweenStepper::Capture(TweenRecord& r) {
  r.state.captured = true;
  if (r.kind == TweenKind::Sequence) {
    if (r.extras && r.extras->sequence) SetDuration(r, static_cast<float>(r.extras->sequence->duration));
    return;
  }
  if (r.binding) {
    r.binding->Read(r.start);
    float requested[4] = {r.change[0], r.change[1], r.change[2], r.change[3]};
    r.binding->MakeChange(requested, r.start, r.change);
    if (r.speedBased && r.parent == 0) r.duration = SpeedDuration(r);
  }
  SetDuration(r, r.duration);
}

void TweenStepper::SetTotalTime(TweenRecord& r, double t) {
  const double d = r.duration;
  const int loops = std::max(r.loops, 1);
  if (d <= 0.0 || t + kEpsilon >= d * loops) {
    r.loopsDone = loops;
    r.position = d > 0.0 ? d : 0.0;
    r.state.complete = true;
    return;
  }
  int n = std::min(static_cast<int>(std::floor((t + kEpsilon) / d)), loops - 1);
  n = std::max(n, 0);
  r.loopsDone = n;
  r.position = std::max(0.0, t - n * d);
  r.state.complete = false;
}

void TweenStepper::DriveNested(uint32_t slot, TweenRecord& r, double t) {
  if (r.state.dead || !CheckAlive(slot, r)) return;
  const uint32_t epoch = r.epoch;
  if (!r.state.captured) Capture(r);
  if (!r.state.startFired) {
    r.state.startFired = true;
    Fire(r, &TweenCallbacks::started);
    if (r.epoch != epoch) return;
  }
  if (r.state.playPending) {
    r.state.playPending = false;
    Fire(r, &TweenCallbacks::resumed);
    if (r.epoch != epoch) return;
  }
  const int loops = std::max(r.loops, 1);
  const double before = r.state.complete ? r.duration * loops : r.loopsDone * static_cast<double>(r.duration) + r.position;
  const bool forward = t >= before;
  const bool wasComplete = r.state.complete;
  const int loopsBefore = r.state.complete ? loops : r.loopsDone;
  SetTotalTime(r, t);
  if (!WriteCurrent(slot, r)) return;
  Fire(r, &TweenCallbacks::updated);
  if (r.epoch != epoch || !forward) return;
  for (int i = loopsBefore; i < r.loopsDone; ++i) {
    Fire(r, &TweenCallbacks::loopEnded);
    if (r.epoch != epoch) return;
  }
  if (r.state.complete && !wasComplete) Fire(r, &TweenCallbacks::completed);
}

void TweenStepper::Rewind(uint32_t slot, TweenRecord& r) {
  if (r.state.dead || !r.state.captured) return;
  r.position = 0;
  r.loopsDone = 0;
  r.state.complete = false;
  WriteCurrent(slot, r);
}

void TweenStepper::Complete(uint32_t slot, TweenRecord& r, bool thenKill) {
  if (r.state.dead || r.parent != 0) return;
  // Already complete (a reusable tween, or a Complete called from its own
  // on-update): nothing to fire again; only Kill(true) still kills.
  if (r.loops < 0 || r.state.complete) {
    if (thenKill) manager_.KillRecord(slot, r);
    return;
  }
  ++r.epoch;
  const uint32_t epoch = r.epoch;
  if (!r.state.captured) Capture(r);
  r.state.delayDone = true;
  bool fire = true;
  if (r.kind == TweenKind::Sequence) fire = manager_.sequencer_->CompleteItems(r) && r.epoch == epoch;
  if (fire) {
    r.loopsDone = r.loops;
    r.position = r.duration;
    r.state.complete = true;
    if (!WriteCurrent(slot, r)) return;
    Fire(r, &TweenCallbacks::updated);
    // A restart or change of end value from on-update cancels the completion.
    if (r.epoch == epoch) Fire(r, &TweenCallbacks::completed);
  }
  if (r.state.dead) return;
  if (thenKill || (r.epoch == epoch && r.state.complete && r.autoKill)) manager_.KillRecord(slot, r);
}

void TweenStepper::Restart(uint32_t slot, TweenRecord& r, bool includeDelay) {
  if (r.state.dead || r.parent != 0) return;
  ++r.epoch;
  if (!r.state.captured) Capture(r);
  if (r.kind == TweenKind::Sequence) manager_.sequencer_->RewindItems(r);
  r.position = 0;
  r.loopsDone = 0;
  r.state.complete = false;
  r.delayElapsed = 0;
  r.state.delayDone = !includeDelay;
  r.state.parked = false;
  if (r.extras && r.extras->sequence) r.extras->sequence->loopEntered = false;
  if (!r.state.playing) {
    r.state.playing = true;
    r.state.playPending = true;
  }
  WriteCurrent(slot, r);
}

void TweenStepper::Retarget(uint32_t slot, TweenRecord& r, const float* end, bool snapStart) {
  if (r.state.dead || r.parent != 0 || r.kind != TweenKind::Value || !r.binding) return;
  ++r.epoch;
  if (!snapStart && !r.state.captured) {  // startup will use the new end
    for (int i = 0; i < r.size; ++i) r.change[i] = end[i];
    return;
  }
  if (snapStart) r.binding->Read(r.start);
  r.binding->MakeChange(end, r.start, r.change);
  // A tween that never started has no duration in effect yet (startup sets
  // it): set it here, or it would stand still at its start once restarted.
  SetDuration(r, r.speedBased ? SpeedDuration(r) : r.duration);
  r.state.captured = true;
  if (r.state.complete) r.state.parked = true;  // a completed tween moves again once restarted
  r.position = 0;
  r.loopsDone = 0;
  r.state.complete = false;
  WriteCurrent(slot, r);
}

MH_TWEEN_HOT void TweenStepper::Update(uint32_t slot, TweenRecord& r, double dt) {
  // Fast path: a running value tween past its start, with no callbacks and
  // nothing to check the life of. Same steps as below, minus what cannot apply.
  if (IsSteady(r)) {
    const double step = dt * r.timeScale;
    if (step < 1e-6) return;
    const int finished = AdvanceTime(r, step);
    float v[4];
    Evaluate(r, v);
    r.binding->Write(v);
    if (finished > 0 && r.state.complete && r.autoKill) manager_.KillRecord(slot, r);
    return;
  }
  double step = dt * r.timeScale;
  if (step < 1e-6) return;  // skipped entirely: no check, no write, no callback
  if (!AliveHot(slot, r)) return;
  if (!r.state.playing || r.state.complete || r.state.parked) return;
  if (!r.state.delayDone) {
    r.delayElapsed += step;
    if (r.delayElapsed <= r.delay) return;
    step = r.delayElapsed - r.delay;
    r.state.delayDone = true;
  }
  const uint32_t epoch = r.epoch;
  if (!r.state.captured) Capture(r);
  if (!r.state.startFired) {
    r.state.startFired = true;
    FireHot(r, &TweenCallbacks::started);
    if (r.epoch != epoch || !r.state.playing) return;
  }
  if (r.state.playPending) {
    r.state.playPending = false;
    FireHot(r, &TweenCallbacks::resumed);
    if (r.epoch != epoch || !r.state.playing) return;
  }
  if (r.kind == TweenKind::Sequence) {
    manager_.sequencer_->Step(slot, r, step);
    return;
  }
  int finished = AdvanceTime(r, step);
  // Alive was checked at the top and destruction waits for the frame's end,
  // so the write needs no second check.
  if (r.binding) {
    float v[4];
    Evaluate(r, v);
    r.binding->Write(v);
  }
  FireHot(r, &TweenCallbacks::updated);
  if (r.epoch != epoch) return;
  for (int i = 0; i < finished; ++i) {
    FireHot(r, &TweenCallbacks::loopEnded);
    if (r.epoch != epoch) return;
  }
  if (!r.state.complete) return;
  FireHot(r, &TweenCallbacks::completed);
  if (r.epoch != epoch) return;
  if (r.autoKill && r.state.complete) manager_.KillRecord(slot, r);
}

void TweenStepper::UpdateList(const std::vector<TweenId>& list, size_t count, TweenPass pass, double dt,
                              double unscaledDt) {
  TweenStore& store = manager_.store_;
  // Records and bindings sit in separate memory: fetch both a few tweens ahead.
  constexpr size_t kAhead = 8;
  for (size_t i = 0; i < count; ++i) {
    if (i + kAhead < count) {
      const uint32_t ahead = list[i + kAhead].slot;
      if (ahead < store.Capacity()) __builtin_prefetch(&store.At(ahead));
      const uint32_t near = list[i + kAhead / 2].slot;
      if (near < store.Capacity())
        if (TweenBinding* b = store.At(near).binding.get()) __builtin_prefetch(b);
    }
    const TweenId id = list[i];
    TweenRecord* r = store.Find(id);
    if (!r || r->state.dead || r->parent != 0 || r->pass != pass) continue;
    Update(id.slot, *r, r->unscaled ? unscaledDt : dt);
  }
}

}  // namespace Engine
