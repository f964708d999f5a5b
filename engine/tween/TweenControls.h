#pragma once
// TweenControls<Self>: the fluent settings and callbacks of Tween and Sequence.
//
// Settings shape the timeline and are fixed from the first update (or from
// the moment the tween is placed in a sequence); a later change is logged and
// ignored. Defaults: ease OutQuad for tweens, Linear for sequences; no delay;
// 1 loop, Restart; auto-kill on; Normal pass; scaled time; time scale 1.
//
// Callbacks, in the order they fire within one update: WhenStarted (first
// advance only) -> WhenResumed (first advance and after each Play) -> value
// write -> WhenUpdated -> WhenLoopEnds (per finished loop) -> WhenCompleted
// (after the last loop, again after each restart) -> WhenKilled (when
// removed). One callback of each kind; setting it again replaces it (never
// from inside that same callback).
#include <functional>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace Engine {

template <class Self>
class TweenControls : public TweenHandle {
 public:
  using TweenHandle::TweenHandle;

  Self& WithEase(Ease ease) { SetEase(static_cast<uint8_t>(ease)); return Me(); }
  // Seconds before the first advance; the time past it counts in that update.
  Self& WithDelay(float seconds) { SetDelay(seconds); return Me(); }
  // count >= 1, or kEndlessLoops (-1); 0 counts as 1.
  Self& WithLoops(int count, LoopMode mode = LoopMode::Restart) { SetLoops(count, mode); return Me(); }
  // The duration number becomes a speed (units, or degrees, per second); the
  // duration follows from the distance at startup. Ignored inside a sequence.
  Self& BySpeed(bool on = true) { SetSpeedBased(on); return Me(); }
  // The string id used by KillTagged / CompleteTagged / KillAllExcept.
  Self& Tagged(std::string_view id) { SetTag(id); return Me(); }
  // The object the tween animates: KillTarget finds it by this, and it dies
  // silently (on-kill, never on-complete, no write) once the object is
  // destroyed. The on-kill callback then runs after the object is gone: it
  // must not reach into it.
  Self& BoundTo(const Object& target) { SetTarget(target); return Me(); }
  // The object whose code the callbacks call into: the tween dies with it,
  // as with a target.
  Self& OwnedBy(const Object& owner) { SetOwner(owner); return Me(); }
  // Off: the tween stays alive after completing, so it can be restarted.
  Self& AutoKill(bool on) { SetAutoKill(on); return Me(); }
  Self& InPass(TweenPass pass) { SetPass(pass); return Me(); }
  Self& UnscaledTime(bool on = true) { SetUnscaled(on); return Me(); }
  // Multiplies the time step of this tween (it can change at any time).
  Self& WithTimeScale(float scale) { SetTimeScale(scale); return Me(); }

  Self& WhenStarted(std::function<void()> fn) { SetCallback(0, std::move(fn)); return Me(); }
  Self& WhenResumed(std::function<void()> fn) { SetCallback(1, std::move(fn)); return Me(); }
  Self& WhenUpdated(std::function<void()> fn) { SetCallback(2, std::move(fn)); return Me(); }
  Self& WhenLoopEnds(std::function<void()> fn) { SetCallback(3, std::move(fn)); return Me(); }
  Self& WhenCompleted(std::function<void()> fn) { SetCallback(4, std::move(fn)); return Me(); }
  Self& WhenKilled(std::function<void()> fn) { SetCallback(5, std::move(fn)); return Me(); }

 private:
  Self& Me() { return static_cast<Self&>(*this); }
};

}  // namespace Engine
