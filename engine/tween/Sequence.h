#pragma once
// Sequence: a timeline of nested tweens and callbacks, itself tweened like a
// tween (loops, delay, ease, pass, callbacks, controls). Default ease Linear.
//
// Building (engine-rules §2.19-2.24), before the sequence first advances:
//   Then(t)          places t at the current end
//   WithPrevious(t)  places t at the start of the last placed item
//   At(pos, t)       places t at pos seconds
//   InFront(t)       shifts everything by t's length and places t at 0
//   Wait(d)          extends the end by d seconds
//   ThenCall(f)      places a callback at the current end
//   CallAt(pos, f)   places a callback at pos seconds
// The length is the latest item end. A placed tween leaves the manager: its
// delay becomes an offset, auto-kill goes off, a speed-based setting is
// ignored (the number is seconds), an endless loop count counts as 1. A
// tween can be placed once, before it has started; sequences do not nest.
//
// Loops: Restart rewinds the nested tweens (last first) at each wrap; Yoyo
// drives them back on odd loops (callbacks fire on forward loops only);
// Incremental counts as Restart for a sequence.
//
// Playing: each update walks the items by start time. A nested tween is
// driven while its span touches the update's interval (F, T] and forced to
// its end once T passes it; it reads its start value when first reached. A
// callback at c fires on a forward update with F < c <= T; one at 0 fires on
// the update that enters each loop; callbacks do not fire on Complete,
// Kill(true) or rewinds. Killing the sequence kills its nested tweens.
#include <functional>

#include "engine/tween/Tween.h"

namespace Engine {

class Sequence final : public TweenControls<Sequence> {
 public:
  using TweenControls<Sequence>::TweenControls;

  Sequence& Then(const Tween& t);
  Sequence& WithPrevious(const Tween& t);
  Sequence& At(float position, const Tween& t);
  Sequence& InFront(const Tween& t);
  Sequence& Wait(float seconds);
  Sequence& ThenCall(std::function<void()> fn);
  Sequence& CallAt(float position, std::function<void()> fn);

 private:
  enum class Place { End, WithPrevious, At, Front };
  Sequence& Add(Place place, double position, const Tween& t);
  Sequence& AddCall(bool atEnd, double position, std::function<void()> fn);
};

}  // namespace Engine
