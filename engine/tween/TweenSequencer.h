#pragma once
// TweenSequencer (internal): the timeline of a sequence. Each update is cut
// into one segment per loop touched; each segment walks the items by start
// time, firing callbacks and driving nested tweens (engine-rules §2.21-2.22).
#include <cstdint>

#include "engine/tween/TweenRecord.h"

namespace Engine {

class TweenManager;
class TweenStepper;

class TweenSequencer {
 public:
  // An update never runs more loops than this (a tiny looped sequence).
  static constexpr int kMaxLoopsPerUpdate = 1000;

  TweenSequencer(TweenManager& manager, TweenStepper& stepper) : manager_(manager), stepper_(stepper) {}

  // One update of a started sequence by `step` seconds (after its time scale).
  void Step(uint32_t slot, TweenRecord& seq, double step);
  // Forces every nested tween to its end (Complete); false when the sequence died.
  bool CompleteItems(TweenRecord& seq);
  // Rewinds the nested tweens, last first, writing their start values.
  void RewindItems(TweenRecord& seq);
  // Kills the nested tweens (the sequence is being killed).
  void KillItems(TweenRecord& seq);

 private:
  // Walks one loop's local interval; false when a callback changed the sequence.
  bool RunSegment(TweenRecord& seq, int loop, double from, double to, bool entering, uint32_t epoch);
  double MapTime(const TweenRecord& seq, double t, double length) const;
  void Drive(const SequenceItem& item, double localTime);

  TweenManager& manager_;
  TweenStepper& stepper_;
};

}  // namespace Engine
