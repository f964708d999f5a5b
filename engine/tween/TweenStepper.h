#pragma once
// TweenStepper (internal): the timeline of one record. It advances top-level
// tweens and sequences, drives nested tweens to a time, and carries out the
// state-changing controls, firing callbacks in the order of engine-rules
// §2.10. Every callback runs with the manager busy, so a kill from inside a
// callback only marks the record dead.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/tween/TweenRecord.h"

namespace Engine {

class TweenManager;

class TweenStepper {
 public:
  // Time comparisons at loop ends and callback points forgive this much, so
  // that a sum of float frame times lands on the time it means.
  static constexpr double kEpsilon = 1e-6;

  explicit TweenStepper(TweenManager& manager) : manager_(manager) {}

  // One update of a top-level tween or sequence by `dt` (before its time scale).
  void Update(uint32_t slot, TweenRecord& r, double dt);
  // Updates the first `count` tweens of a pass's list that still belong to it.
  void UpdateList(const std::vector<TweenId>& list, size_t count, TweenPass pass, double dt, double unscaledDt);
  // Drives a nested tween to `t` seconds of its own span (0..length).
  void DriveNested(uint32_t slot, TweenRecord& r, double t);
  // Back to 0 writing the start value, without callbacks (nested tweens).
  void Rewind(uint32_t slot, TweenRecord& r);

  void Complete(uint32_t slot, TweenRecord& r, bool thenKill);
  void Restart(uint32_t slot, TweenRecord& r, bool includeDelay);
  void Retarget(uint32_t slot, TweenRecord& r, const float* end, bool snapStart);

  // Reads the start, computes the change and a speed-based duration.
  void Capture(TweenRecord& r);
  // False (and the tween killed) when its target or owner is gone.
  bool CheckAlive(uint32_t slot, TweenRecord& r);
  // Writes the value of the current position; false when the tween died.
  bool WriteCurrent(uint32_t slot, TweenRecord& r);
  void Fire(TweenRecord& r, std::function<void()> TweenCallbacks::*which);
  // Moves a nested tween's state to `t` seconds of its span.
  static void SetTotalTime(TweenRecord& r, double t);

 private:
  bool AliveHot(uint32_t slot, TweenRecord& r);
  bool WriteHot(uint32_t slot, TweenRecord& r);
  static void FireHot(TweenRecord& r, std::function<void()> TweenCallbacks::*which);
  int AdvanceTime(TweenRecord& r, double step);
  void Evaluate(const TweenRecord& r, float* out) const;
  static void SetDuration(TweenRecord& r, float seconds);
  float SpeedDuration(const TweenRecord& r) const;

  TweenManager& manager_;
};

}  // namespace Engine
