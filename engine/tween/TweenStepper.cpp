#include "engine/tween/TweenStepper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSequencer.h"

namespace Engine {

bool TweenStepper::CheckAlive(uint32_t slot, TweenRecord& r) {
  // Index 0 is the null id: most tweens have no owner, so this stays cheap.
  if ((r.target.index != 0 && !Object::IsAlive(r.target)) || (r.owner.index != 0 && !Object::IsAlive(r.owner))) {
    manager_.KillRecord(slot, r);
    return false;
  }
  return true;
}

void TweenStepper::Fire(TweenRecord& r, std::function<void()> TweenCallbacks::*which) {
  if (!r.extras) return;
  auto& fn = r.extras->callbacks.*which;
  if (fn) fn();
}

void TweenStepper::Update(uint32_t slot, TweenRecord& r, double dt) {
  if (!CheckAlive(slot, r)) return;
  if (!r.playing || r.complete || r.parked) return;
  double step = dt * r.timeScale;
  if (step < 1e-6) return;
  if (!r.delayDone) {
    r.delayElapsed += step;
    if (r.delayElapsed <= r.delay) return;
    step = r.delayElapsed - r.delay;
    r.delayDone = true;
  }
  const uint32_t epoch = r.epoch;
  if (!r.captured) Capture(r);
  if (!r.startFired) {
    r.startFired = true;
    Fire(r, &TweenCallbacks::started);
    if (r.epoch != epoch || !r.playing) return;
  }
  if (r.playPending) {
    r.playPending = false;
    Fire(r, &TweenCallbacks::resumed);
    if (r.epoch != epoch || !r.playing) return;
  }
  if (r.kind == TweenKind::Sequence) {
    manager_.sequencer_->Step(slot, r, step);
    return;
  }
  int finished = AdvanceTime(r, step);
  if (!WriteCurrent(slot, r)) return;
  Fire(r, &TweenCallbacks::updated);
  if (r.epoch != epoch) return;
  for (int i = 0; i < finished; ++i) {
    Fire(r, &TweenCallbacks::loopEnded);
    if (r.epoch != epoch) return;
  }
  if (!r.complete) return;
  Fire(r, &TweenCallbacks::completed);
  if (r.epoch != epoch) return;
  if (r.autoKill && r.complete) manager_.KillRecord(slot, r);
}

int TweenStepper::AdvanceTime(TweenRecord& r, double step) {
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
    r.complete = true;
    return n;
  }
  r.position += step;
  if (r.position + kEpsilon < d) return 0;
  double n = std::floor((r.position + kEpsilon) / d);
  if (r.loops >= 0 && r.loopsDone + n >= r.loops) {
    int finished = r.loops - r.loopsDone;
    r.loopsDone = r.loops;
    r.position = d;
    r.complete = true;
    return finished;
  }
  r.loopsDone += static_cast<int>(n);
  r.position = std::max(0.0, r.position - n * d);
  return static_cast<int>(n);
}

void TweenStepper::Evaluate(const TweenRecord& r, float* out) const {
  int loop = r.complete ? std::max(r.loops - 1, 0) : r.loopsDone;
  float p;
  if (r.duration <= 0.0f) {
    p = r.complete ? 1.0f : 0.0f;
    if (!r.complete && r.loopsDone > 0) {  // endless zero-length: the end of the last loop
      loop = r.loopsDone - 1;
      p = 1.0f;
    }
  } else {
    p = static_cast<float>(r.position / r.duration);
    p = p < 0.0f ? 0.0f : (p > 1.0f ? 1.0f : p);
  }
  if (r.loopMode == LoopMode::Yoyo && (loop & 1)) p = 1.0f - p;
  const float e = EaseValue(r.ease, p);
  const float k = r.loopMode == LoopMode::Incremental ? static_cast<float>(loop) : 0.0f;
  for (int i = 0; i < r.size; ++i) out[i] = r.start[i] + r.change[i] * k + r.change[i] * e;
}

bool TweenStepper::WriteCurrent(uint32_t slot, TweenRecord& r) {
  if (!CheckAlive(slot, r)) return false;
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
  r.captured = true;
  if (r.kind == TweenKind::Sequence) {
    if (r.extras && r.extras->sequence) r.duration = static_cast<float>(r.extras->sequence->duration);
    return;
  }
  if (!r.binding) return;
  r.binding->Read(r.start);
  r.binding->MakeChange(r.requested, r.start, r.change);
  if (r.speedBased && r.parent == 0) r.duration = SpeedDuration(r);
}

void TweenStepper::SetTotalTime(TweenRecord& r, double t) {
  const double d = r.duration;
  const int loops = std::max(r.loops, 1);
  if (d <= 0.0 || t + kEpsilon >= d * loops) {
    r.loopsDone = loops;
    r.position = d > 0.0 ? d : 0.0;
    r.complete = true;
    return;
  }
  int n = std::min(static_cast<int>(std::floor((t + kEpsilon) / d)), loops - 1);
  n = std::max(n, 0);
  r.loopsDone = n;
  r.position = std::max(0.0, t - n * d);
  r.complete = false;
}

void TweenStepper::DriveNested(uint32_t slot, TweenRecord& r, double t) {
  if (r.dead || !CheckAlive(slot, r)) return;
  const uint32_t epoch = r.epoch;
  if (!r.captured) Capture(r);
  if (!r.startFired) {
    r.startFired = true;
    Fire(r, &TweenCallbacks::started);
    if (r.epoch != epoch) return;
  }
  if (r.playPending) {
    r.playPending = false;
    Fire(r, &TweenCallbacks::resumed);
    if (r.epoch != epoch) return;
  }
  const int loops = std::max(r.loops, 1);
  const double before = r.complete ? r.duration * loops : r.loopsDone * static_cast<double>(r.duration) + r.position;
  const bool forward = t >= before;
  const bool wasComplete = r.complete;
  const int loopsBefore = r.complete ? loops : r.loopsDone;
  SetTotalTime(r, t);
  if (!WriteCurrent(slot, r)) return;
  Fire(r, &TweenCallbacks::updated);
  if (r.epoch != epoch || !forward) return;
  for (int i = loopsBefore; i < r.loopsDone; ++i) {
    Fire(r, &TweenCallbacks::loopEnded);
    if (r.epoch != epoch) return;
  }
  if (r.complete && !wasComplete) Fire(r, &TweenCallbacks::completed);
}

void TweenStepper::Rewind(uint32_t slot, TweenRecord& r) {
  if (r.dead || !r.captured) return;
  r.position = 0;
  r.loopsDone = 0;
  r.complete = false;
  WriteCurrent(slot, r);
}

void TweenStepper::Complete(uint32_t slot, TweenRecord& r, bool thenKill) {
  if (r.dead || r.parent != 0) return;
  if (r.loops >= 0 && !r.complete) {
    ++r.epoch;
    const uint32_t epoch = r.epoch;
    if (!r.captured) Capture(r);
    r.delayDone = true;
    if (r.kind == TweenKind::Sequence) {
      if (!manager_.sequencer_->CompleteItems(r)) return;
      if (r.epoch != epoch) return;
    }
    r.loopsDone = r.loops;
    r.position = r.duration;
    r.complete = true;
    if (!WriteCurrent(slot, r)) return;
    Fire(r, &TweenCallbacks::updated);
    if (r.epoch != epoch) return;
    Fire(r, &TweenCallbacks::completed);
    if (r.epoch != epoch && !thenKill) return;
  }
  if (!r.dead && (thenKill || (r.complete && r.autoKill))) manager_.KillRecord(slot, r);
}

void TweenStepper::Restart(uint32_t slot, TweenRecord& r, bool includeDelay) {
  if (r.dead || r.parent != 0) return;
  ++r.epoch;
  if (!r.captured) Capture(r);
  if (r.kind == TweenKind::Sequence) manager_.sequencer_->RewindItems(r);
  r.position = 0;
  r.loopsDone = 0;
  r.complete = false;
  r.delayElapsed = 0;
  r.delayDone = !includeDelay;
  r.parked = false;
  if (r.extras && r.extras->sequence) r.extras->sequence->loopEntered = false;
  if (!r.playing) {
    r.playing = true;
    r.playPending = true;
  }
  WriteCurrent(slot, r);
}

void TweenStepper::Retarget(uint32_t slot, TweenRecord& r, const float* end, bool snapStart) {
  if (r.dead || r.parent != 0 || r.kind != TweenKind::Value || !r.binding) return;
  ++r.epoch;
  for (int i = 0; i < r.size; ++i) r.requested[i] = end[i];
  if (!snapStart && !r.captured) return;  // startup will use the new end
  if (snapStart) r.binding->Read(r.start);
  r.binding->MakeChange(r.requested, r.start, r.change);
  if (r.speedBased) r.duration = SpeedDuration(r);
  r.captured = true;
  if (r.complete) r.parked = true;  // a completed tween moves again once restarted
  r.position = 0;
  r.loopsDone = 0;
  r.complete = false;
  WriteCurrent(slot, r);
}

}  // namespace Engine
