#pragma once
// Runtime: one running game. It owns the live scene, the clock, the random
// generator, the routine scheduler, the per-runtime services and the state
// the game keeps "static" (single instances, loaded flags). Tearing a runtime
// down resets all of it, so a test can start a fresh runtime in the same
// process. One runtime is current at a time (the last one constructed).
//
// One frame (Step) runs, in order:
//   0. SaveAnswers: the answers to file saves requested in earlier frames
//      (their log lines and callbacks), so that they land at the same place
//      of the frame in every run
//   1. first-frame hooks of components enabled since the last frame
//   2. physics steps (0..n, fixed step): physics-step hooks, FixedTweens,
//      PhysicsSimulate, PhysicsEvents, then routines waiting for the step
//   3. Input (pointer events), then application pause/resume hooks
//   4. per-frame hooks, then NormalTweens
//   5. routines waiting for the next frame, seconds or a condition
//   6. Navigation, Animation, Layout
//   7. late hooks, LateTweens, CameraDirector, RigConstraints
//   8. DrawLists (interface, particles and lines fill the draw lists; only
//      in frames that will be drawn, see SetDrawListsWanted), Render,
//      immediate-mode hooks, ImmediateGui
//   9. routines waiting for the end of the frame
//  10. deferred destructions
// Subsystems plug into the named points with AtPoint.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/FrameProfiler.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace Engine {

class Component;
class GameObject;
class Object;

enum class FramePoint : int32_t {
  SaveAnswers,
  FixedTweens,
  PhysicsSimulate,
  PhysicsEvents,
  Input,
  NormalTweens,
  Navigation,
  Animation,
  Layout,
  LateTweens,
  CameraDirector,
  RigConstraints,
  DrawLists,
  Render,
  ImmediateGui,
  Count
};

struct RuntimeOptions {
  uint64_t seed = 0x5EED;
  float fixedDeltaTime = 0.02f;
  std::string sceneName = "Main";
};

class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();
  static Runtime* TryCurrent();

  Scene& GetScene() { return *scene_; }
  TimeState& GetTime() { return time_; }
  RandomGenerator& GetRandom() { return random_; }
  RoutineScheduler& Routines() { return routines_; }
  const RuntimeOptions& Options() const { return options_; }
  // Times the phases of each frame while enabled (--stats); off by default.
  FrameProfiler& Profiler() { return profiler_; }

  // Runs one frame; `unscaledDelta` is the real time since the last frame.
  void Step(float unscaledDelta);
  void RunFrames(int frames, float unscaledDelta = 1.0f / 60.0f);

  // Plugs a subsystem into a point of the frame; `dt` is the phase's delta time.
  using PointFunction = std::function<void(float dt)>;
  void AtPoint(FramePoint point, PointFunction fn);

  // Whether a frame fills its draw lists (FramePoint::DrawLists). By default
  // every frame does. A run that shows only some frames (headless, where only
  // screenshots are drawn) sets a test, asked in each frame's DrawLists phase
  // (the frame's clock and state are final by then); false skips the phase.
  // An empty function restores the default.
  void SetDrawListsWanted(std::function<bool()> wanted) { drawListsWanted_ = std::move(wanted); }
  // Fills the current frame's draw lists now if its DrawLists phase was
  // skipped (a capture nobody foresaw, such as after a signal); else nothing.
  void FillDrawLists();

  // True when a component has an immediate-mode hook or a function is
  // plugged into FramePoint::ImmediateGui: this frame may call ImGui.
  bool HasImmediateGuiCode() const {
    return !guiHooks_.empty() || !points_[static_cast<int>(FramePoint::ImmediateGui)].empty();
  }

  // The application went to the background (true) or came back (false):
  // delivered to pause hooks in the input phase of the next frame.
  void InjectAppPause(bool paused);

  // Deferred destruction: carried out at the end of the frame in which `delay`
  // (scaled seconds) has passed.
  void Destroy(Object* object, float delay = 0.0f);
  // Destroys every root not marked to survive a scene change (end of frame).
  void ClearScene();
  bool IsTearingDown() const { return tearingDown_; }

  // Per-runtime services and state, created on first use and destroyed with
  // the runtime in reverse order of creation.
  // Found by a slot number per type (no type comparisons): hot paths such as
  // Screen::Width() ask for one many times a frame.
  template <class T>
  T& Get() {
    if (T* found = Find<T>()) return *found;
    auto holder = std::shared_ptr<void>(new T(), [](void* p) { delete static_cast<T*>(p); });
    T* raw = static_cast<T*>(holder.get());
    const size_t slot = ServiceSlotOf<T>();
    services_.push_back(Service{slot, std::move(holder)});
    if (slot >= serviceBySlot_.size()) serviceBySlot_.resize(slot + 1, nullptr);
    serviceBySlot_[slot] = raw;
    return *raw;
  }
  template <class T>
  T* Find() {
    const size_t slot = ServiceSlotOf<T>();
    return slot < serviceBySlot_.size() ? static_cast<T*>(serviceBySlot_[slot]) : nullptr;
  }

  // Lifecycle bookkeeping (used by GameObject and Component).
  void RegisterHooks(Component& c);
  void QueueFirstFrame(Component& c);
  // Drops every pointer the runtime keeps to `c` (before it is replaced).
  void Forget(Component& c);
  uint64_t FrameCount() const { return time_.frameCount; }

 private:
  struct Service {
    size_t slot;
    std::shared_ptr<void> ptr;
  };
  static size_t NextServiceSlot();
  template <class T>
  static size_t ServiceSlotOf() {
    static const size_t slot = NextServiceSlot();
    return slot;
  }
  struct TimedDestroy {
    ObjectId id;
    double due;
  };

  void RunPoint(FramePoint p, float dt);
  void RunFirstFrameHooks();
  void RunPhysics();
  void RunPauseEvents();
  template <class F>
  void ForEachHooked(std::vector<Component*>& list, F&& f);
  void CarryOutDestructions();
  void DestroyNow(Object& object);
  void CompactHookLists();
  void TearDown();

  RuntimeOptions options_;
  Runtime* previous_ = nullptr;
  std::unique_ptr<Scene> scene_;
  TimeState time_;
  RandomGenerator random_;
  RoutineScheduler routines_;
  FrameProfiler profiler_;
  double physicsAccumulator_ = 0;
  bool tearingDown_ = false;

  std::vector<PointFunction> points_[static_cast<int>(FramePoint::Count)];
  std::vector<Component*> frameHooks_, physicsHooks_, lateHooks_, pauseHooks_, guiHooks_;
  std::vector<Component*> pendingFirstFrame_;
  std::vector<bool> pauseEvents_;
  std::vector<ObjectId> destroyQueue_;
  std::vector<TimedDestroy> timedDestroys_;
  bool hooksNeedCompaction_ = false;
  std::function<bool()> drawListsWanted_;
  uint64_t drawListsFrame_ = 0;  // the last frame whose draw lists were filled
  std::vector<Service> services_;       // in order of creation
  std::vector<void*> serviceBySlot_;     // null where none is made
};

// Per-runtime state of the game: T is created in the current runtime on first
// use and reset with it.
template <class T>
T& PerRuntime() {
  return Runtime::Current().Get<T>();
}

// Deferred destruction through the current runtime.
void Destroy(Object* object, float delay = 0.0f);

}  // namespace Engine
