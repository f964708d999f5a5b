#pragma once
// TweenHandle: the part shared by Tween and Sequence handles. A handle is a
// generation-checked id: once its tween is dead (killed, completed with
// auto-kill, or its target or owner destroyed) every control does nothing
// and every query answers as for no tween. Handles are cheap values; copy
// them freely. A tween placed in a sequence is driven by the sequence: its
// controls then do nothing (queries still answer).
//
// Controls (engine-rules §2.12-2.18); called from the tween's own callback
// they take effect at once and the rest of that update uses the new state:
//   Pause()                 stops advancing
//   Play()                  resumes a tween that is not complete
//   Restart(includeDelay)   back to 0, writes the start value, re-arms the delay,
//                           plays; does not fire on-start again
//   Complete()              jumps to the end, writes it, fires on-update and
//                           on-complete, kills when auto-kill is on; no effect
//                           on endless loops
//   Kill(complete)          no further write; Kill(true) completes first
#include <functional>
#include <string_view>

#include "engine/tween/TweenTypes.h"

namespace Engine {

class TweenManager;
struct TweenRecord;
struct TweenExtras;

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(TweenId id) : id_(id) {}

  TweenId Id() const { return id_; }
  // True while the tween exists and has not been killed.
  bool IsAlive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  // Seconds (fixed at startup for speed-based tweens); a sequence reports
  // the length of its timeline as built so far. 0 for no tween.
  float Duration() const;
  // Seconds into the current loop.
  float Elapsed() const;
  int LoopsDone() const;
  // Forgets the tween without touching it.
  void Reset() { id_ = {}; }

  void Pause() const;
  void Play() const;
  void Restart(bool includeDelay = true) const;
  void Complete() const;
  void Kill(bool complete = false) const;

 protected:
  // The live record behind the handle, or null.
  TweenRecord* Record() const;
  // The record when its timeline settings may still change (logged otherwise).
  TweenRecord* Settable(const char* setting) const;
  // The live record's extras (made on first use), or null.
  TweenExtras* Extras() const;
  void SetEase(uint8_t ease) const;
  void SetDelay(float seconds) const;
  void SetLoops(int count, LoopMode mode) const;
  void SetSpeedBased(bool on) const;
  void SetTag(std::string_view id) const;
  void SetTarget(const class Object& target) const;
  void SetOwner(const class Object& owner) const;
  void SetAutoKill(bool on) const;
  void SetPass(TweenPass pass) const;
  void SetUnscaled(bool on) const;
  void SetTimeScale(float scale) const;
  void SetCallback(int which, std::function<void()> fn) const;

  TweenId id_;
};

}  // namespace Engine
