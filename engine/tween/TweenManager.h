#pragma once
// TweenManager: the tweens and sequences of one runtime. It is a per-runtime
// service (Tweens() or Runtime::Current().Get<TweenManager>()); creating it
// plugs its three passes into the current runtime's frame points
// (FixedTweens, NormalTweens, LateTweens). Create it through the current
// runtime. It goes away with the runtime; tweens left then die without
// callbacks.
//
// Creation: every Float/Int/... call returns a Tween handle (Tween.h) that
// plays at once and first advances at the next pass of its kind (a tween
// created in a per-frame hook advances in the same frame). Durations are
// seconds, or units per second once BySpeed() is set.
//
// Passes (engine-rules §2.4-2.5): each pass walks its tweens in creation order
// and visits only those that existed when it began; a tween killed during a
// pass is dead at once and removed at the end of the pass; outside a pass a
// kill removes it at once. The fixed pass advances every tween by the fixed
// step; the normal and late passes by the scaled frame time, or the unscaled
// frame time for tweens that use unscaled time.
//
// Bulk operations act on top-level tweens only (a tween inside a sequence is
// driven by its sequence) and return how many tweens they touched.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/CallableBinding.h"
#include "engine/tween/EulerBinding.h"
#include "engine/tween/TweenBinding.h"
#include "engine/tween/TweenStore.h"
#include "engine/tween/TweenTypes.h"

namespace Engine {

class Runtime;
class Tween;
class Sequence;
class TweenHandle;
class TweenStepper;
class TweenSequencer;

class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The current runtime's manager, created on first use.
  static TweenManager& Current();
  // The current runtime's manager if it exists (null without a runtime).
  static TweenManager* Existing();

  // Value tweens through a getter and a setter, from the value read at
  // startup to `end`. No target unless BoundTo() gives one. `get` returns the
  // value (or something convertible to it) and `set` takes it; both must be
  // callable (an empty std::function is not). They are kept for the tween's
  // life and called directly (a lambda capturing a Ref or a pointer is the
  // usual form).
  template <class Get, class Set>
  Tween Float(Get get, Set set, float end, float duration);
  template <class Get, class Set>
  Tween Int(Get get, Set set, int end, float duration);
  template <class Get, class Set>
  Tween Vec2(Get get, Set set, Vector2 end, float duration);
  template <class Get, class Set>
  Tween Vec3(Get get, Set set, Vector3 end, float duration);
  template <class Get, class Set>
  Tween Colour(Get get, Set set, Color end, float duration);
  // A rotation tweened on Euler angles (degrees) toward `endEuler`.
  Tween Rotation(std::function<Quaternion()> get, std::function<void(Quaternion)> set, Vector3 endEuler,
                 float duration, RotateMode mode = RotateMode::Fast);
  // Any binding; `end` holds binding->Size() floats. The base of every shortcut.
  Tween Custom(std::unique_ptr<TweenBinding> binding, const float* end, float duration);

  // An empty sequence (default ease Linear), playing at once.
  Sequence NewSequence();

  int KillTarget(const Object& target, bool complete = false);
  int KillTagged(std::string_view id, bool complete = false);
  int CompleteTarget(const Object& target);
  int CompleteTagged(std::string_view id);
  // Kills every top-level tween whose id is not listed.
  int KillAllExcept(std::span<const std::string_view> keepIds, bool complete = false);
  int KillAllExcept(std::initializer_list<std::string_view> keepIds, bool complete = false) {
    return KillAllExcept(std::span<const std::string_view>(keepIds.begin(), keepIds.size()), complete);
  }
  int KillAll(bool complete = false) { return KillAllExcept(std::span<const std::string_view>{}, complete); }

  // Live top-level tweens and sequences (dead ones awaiting removal excluded).
  size_t Count() const;
  // Records held, nested tweens and dead ones awaiting removal included.
  size_t RecordCount() const { return store_.InUse(); }

 private:
  friend class TweenHandle;
  friend class Tween;
  friend class Sequence;
  friend class TweenStepper;
  friend class TweenSequencer;
  class BusyScope;

  TweenId Create(std::unique_ptr<TweenBinding> binding, const float* end, float duration);
  TweenRecord* Find(TweenId id) { return store_.Find(id); }
  TweenRecord& At(uint32_t slot) { return store_.At(slot); }
  void RunPass(TweenPass pass, float dt);
  void KillRecord(uint32_t slot, TweenRecord& r);
  void Remove(uint32_t slot);
  void Flush();
  void CompactLists();
  void MovePass(TweenId id, TweenPass pass);
  template <class Pred>
  int ForTopLevel(Pred&& match, bool complete);
  template <class Pred>
  int CompleteMatching(Pred&& match);
  // The list bulk operations collect their tweens in, kept between calls.
  std::vector<TweenId> TakeScratch();
  void ReturnScratch(std::vector<TweenId>&& list);
  template <class T, class Get, class Set>
  Tween Accessor(Get&& get, Set&& set, T end, float duration);

  // Controls behind the handles; each ignores dead and nested tweens.
  void Pause(TweenId id);
  void Play(TweenId id);
  void Restart(TweenId id, bool includeDelay);
  void Complete(TweenId id, bool thenKill);
  void Kill(TweenId id, bool complete);
  void Retarget(TweenId id, const float* end, int size, bool snapStart);

  Runtime* runtime_ = nullptr;
  TweenStore store_;
  std::unique_ptr<TweenStepper> stepper_;
  std::unique_ptr<TweenSequencer> sequencer_;
  std::vector<TweenId> order_[kTweenPassCount];
  std::vector<uint32_t> pending_;  // killed during a pass, removed at its end
  std::vector<TweenId> scratch_;   // see TakeScratch
  size_t stale_ = 0;               // list entries that no longer match a record
  uint32_t nextSerial_ = 1;
  int busy_ = 0;                   // > 0 inside a pass or a callback
  bool flushing_ = false;
};

// The current runtime's tween manager.
inline TweenManager& Tweens() { return TweenManager::Current(); }

}  // namespace Engine

// The value-tween templates need the complete Tween: they live in Tween.h.
#include "engine/tween/Tween.h"
