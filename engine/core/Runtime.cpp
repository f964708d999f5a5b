/*
 * Drives a game frame by frame: Step advances the clock, then works through hook lists, plugged-in
 * functions and routine queues in a fixed order. Components enter the lists through RegisterHooks
 * and QueueFirstFrame, and their state flags decide at call time whether a hook runs. Destroy only
 * records ids; DestroyNow does the work, called at the end of Step or from TearDown. The lists
 * hold plain pointers, so doomed components must be taken out of them before their memory goes.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)), random_(options_.seed) {
  // The runtime that was current is remembered and restored by the destructor, so nested runtimes
  // must end in reverse order of construction.
  previous_ = g_current;
  g_current = this;
  time_.fixedDeltaTime = options_.fixedDeltaTime;
  scene_ = std::make_unique<Scene>(options_.sceneName, this);
}

Runtime::~Runtime() {
  // Runs while this runtime is still current, so destroy hooks and service destructors can reach
  // it through Current.
  TearDown();
  g_current = previous_;
}

Runtime& Runtime::Current() {
  assert(g_current && "no runtime is running");
  return *g_current;
}

Runtime* Runtime::TryCurrent() { return g_current; }

void Runtime::TearDown() {
  tearingDown_ = true;
  // Destroy every object with its hooks; hooks may create or destroy more.
  for (int round = 0; round < 8 && scene_->ObjectCount() > 0; ++round) {
    // Ids are collected first because destroying one root may change roots_ or take another root
    // with it; an id that no longer resolves is skipped.
    std::vector<ObjectId> roots;
    for (Transform* r : scene_->roots_) roots.push_back(r->GetGameObject().Id());
    for (ObjectId id : roots)
      if (Object* o = Object::Resolve(id)) DestroyNow(*o);
    destroyQueue_.clear();
    timedDestroys_.clear();
  }
  // Objects left after eight rounds are freed here without hooks. The scene goes before the
  // services, so object destructors still find them.
  scene_.reset();
  // Services go in reverse order of creation; one being destroyed is no
  // longer found.
  while (!services_.empty()) {
    Service last = std::move(services_.back());
    services_.pop_back();
    serviceBySlot_[last.slot] = nullptr;
    last.ptr.reset();
  }
}

size_t Runtime::NextServiceSlot() {
  // The counter is shared by all runtimes, so a type keeps its slot for the whole process and a
  // later runtime can have empty slots.
  static size_t next = 0;
  return next++;
}

void Runtime::AtPoint(FramePoint point, PointFunction fn) {
  points_[static_cast<int>(point)].push_back(std::move(fn));
}

void Runtime::RunPoint(FramePoint p, float dt) {
  auto& list = points_[static_cast<int>(p)];
  for (size_t i = 0; i < list.size(); ++i) list[i](dt);
}

void Runtime::InjectAppPause(bool paused) { pauseEvents_.push_back(paused); }

// Sorts a component into one list per hook its type declares. Nothing checks for duplicates:
// registering twice would call each hook twice per pass.
void Runtime::RegisterHooks(Component& c) {
  uint32_t h = c.Type().hooks;
  if (h & Hook::Frame) frameHooks_.push_back(&c);
  if (h & Hook::PhysicsStep) physicsHooks_.push_back(&c);
  if (h & Hook::LateFrame) lateHooks_.push_back(&c);
  if (h & Hook::AppPause) pauseHooks_.push_back(&c);
  if (h & Hook::ImmediateGui) guiHooks_.push_back(&c);
}

void Runtime::QueueFirstFrame(Component& c) {
  // pendingStart_ prevents a second entry in the queue, and started_ keeps the first-frame hook
  // from running again after a later enable.
  if (c.pendingStart_ || c.started_) return;
  c.pendingStart_ = true;
  pendingFirstFrame_.push_back(&c);
}

void Runtime::Forget(Component& c) {
  for (auto* list : {&frameHooks_, &physicsHooks_, &lateHooks_, &pauseHooks_, &guiHooks_, &pendingFirstFrame_})
    std::erase(*list, &c);
  routines_.StopAll(c);
}

template <class F>
void Runtime::ForEachHooked(std::vector<Component*>& list, F&& f) {
  // The list may grow during the pass, hence the access by index, but it must not shrink because n
  // is fixed.
  size_t n = list.size();  // components added during the pass start next frame
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (c->doomed_ || !c->started_ || !c->enableCalled_) continue;
    f(*c);
  }
}

void Runtime::Step(float unscaledDelta) {
  // A negative delta counts as 0. With a maximum of 0.1 and a timeScale of 0.5, a delta of 0.5
  // gives a deltaTime of 0.05, while unscaledTime still advances by 0.5.
  float raw = unscaledDelta > 0 ? unscaledDelta : 0.0f;
  float capped = std::min(raw, time_.maximumDeltaTime);
  time_.unscaledDeltaTime = raw;
  time_.deltaTime = capped * time_.timeScale;
  time_.frameDeltaTime = time_.deltaTime;
  time_.time += time_.deltaTime;
  time_.unscaledTime += raw;
  ++time_.frameCount;
  // Must come before any routine runs: waits begun in this frame are stamped with this clock.
  routines_.SetClock(time_.frameCount, time_.time);

  profiler_.BeginFrame();
  RunPoint(FramePoint::SaveAnswers, time_.deltaTime);
  RunFirstFrameHooks();
  profiler_.EndPhase(FramePhase::FirstFrameHooks);
  RunPhysics();
  profiler_.EndPhase(FramePhase::Physics);

  RunPoint(FramePoint::Input, time_.deltaTime);
  RunPauseEvents();
  profiler_.EndPhase(FramePhase::Input);

  ForEachHooked(frameHooks_, [](Component& c) { c.OnFrame(); });
  RunPoint(FramePoint::NormalTweens, time_.deltaTime);
  profiler_.EndPhase(FramePhase::FrameHooks);

  routines_.RunFramePhase();
  profiler_.EndPhase(FramePhase::Routines);

  RunPoint(FramePoint::Navigation, time_.deltaTime);
  RunPoint(FramePoint::Animation, time_.deltaTime);
  RunPoint(FramePoint::Layout, time_.deltaTime);
  profiler_.EndPhase(FramePhase::Animation);

  ForEachHooked(lateHooks_, [](Component& c) { c.OnLateFrame(); });
  RunPoint(FramePoint::LateTweens, time_.deltaTime);
  RunPoint(FramePoint::CameraDirector, time_.deltaTime);
  RunPoint(FramePoint::RigConstraints, time_.deltaTime);
  profiler_.EndPhase(FramePhase::Late);

  if (!drawListsWanted_ || drawListsWanted_()) FillDrawLists();
  RunPoint(FramePoint::Render, time_.deltaTime);
  ForEachHooked(guiHooks_, [](Component& c) { c.OnImmediateGui(); });
  RunPoint(FramePoint::ImmediateGui, time_.deltaTime);
  profiler_.EndPhase(FramePhase::Render);

  // Runs before the destructions, so these routines still see objects queued for destruction, and
  // what they destroy goes in this same frame.
  routines_.RunEndOfFramePhase();
  profiler_.EndPhase(FramePhase::EndOfFrame);
  CarryOutDestructions();
  profiler_.EndPhase(FramePhase::Destructions);
}

void Runtime::FillDrawLists() {
  // Fills at most once per frame, so a call after the regular phase does nothing.
  if (drawListsFrame_ == time_.frameCount) return;
  drawListsFrame_ = time_.frameCount;
  RunPoint(FramePoint::DrawLists, time_.deltaTime);
}

void Runtime::RunFrames(int frames, float unscaledDelta) {
  for (int i = 0; i < frames; ++i) Step(unscaledDelta);
}

void Runtime::RunFirstFrameHooks() {
  // Components enabled by a first-frame hook get theirs in the same frame.
  for (int round = 0; round < 64 && !pendingFirstFrame_.empty(); ++round) {
    // The queue is swapped out so hooks can add to it while the batch runs. Each batch runs in
    // order of serial_; what is left after 64 rounds waits for the next frame.
    std::vector<Component*> batch;
    batch.swap(pendingFirstFrame_);
    std::stable_sort(batch.begin(), batch.end(), [](Component* a, Component* b) { return a->serial_ < b->serial_; });
    for (Component* c : batch) {
      // Cleared even if the component is skipped, so one that was disabled meanwhile can be queued
      // again when enabled.
      c->pendingStart_ = false;
      if (c->doomed_ || c->started_ || !c->enableCalled_) continue;
      c->started_ = true;
      c->OnFirstFrame();
    }
  }
}

// Spends the frame's scaled time in fixed steps and carries the rest over: 0.05 with a step of
// 0.02 runs two steps and keeps 0.01. fixedDeltaTime must be above 0, or the loop would not end.
void Runtime::RunPhysics() {
  if (time_.timeScale <= 0.0f) return;
  physicsAccumulator_ += time_.deltaTime;
  const float fixed = time_.fixedDeltaTime;
  const float frameDelta = time_.deltaTime;
  while (physicsAccumulator_ + 1e-6 >= fixed) {
    physicsAccumulator_ -= fixed;
    time_.inFixedStep = true;
    // Code that reads deltaTime during a step sees the step length; the frame's value is put back
    // after each step.
    time_.deltaTime = fixed;
    ForEachHooked(physicsHooks_, [](Component& c) { c.OnPhysicsStep(); });
    RunPoint(FramePoint::FixedTweens, fixed);
    RunPoint(FramePoint::PhysicsSimulate, fixed);
    RunPoint(FramePoint::PhysicsEvents, fixed);
    routines_.RunPhysicsPhase();
    time_.inFixedStep = false;
    time_.deltaTime = frameDelta;
  }
  // The tolerance above can let a step run slightly early and leave a tiny negative rest.
  if (physicsAccumulator_ < 0) physicsAccumulator_ = 0;
}

void Runtime::RunPauseEvents() {
  if (pauseEvents_.empty()) return;
  std::vector<bool> events;
  // Events injected by a pause hook land in the emptied list and are delivered next frame.
  events.swap(pauseEvents_);
  for (bool paused : events) {
    size_t n = pauseHooks_.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = pauseHooks_[i];
      // Checks created_ rather than started_, so a component is told even before its first-frame
      // hook has run.
      if (!c->doomed_ && c->created_ && c->enableCalled_) c->OnAppPause(paused);
    }
  }
}

void Runtime::Destroy(Object* object, float delay) {
  if (!object) return;
  if (delay > 0.0f) {
    // Stores the id, as the object may be gone by then. destroyRequested_ stays unset, so an
    // immediate Destroy still works in the meantime.
    timedDestroys_.push_back({object->Id(), time_.time + delay});
    return;
  }
  if (object->destroyRequested_) return;
  object->destroyRequested_ = true;
  destroyQueue_.push_back(object->Id());
}

void Runtime::ClearScene() {
  // Destroy only queues here, so roots_ does not change during the loop.
  for (Transform* r : scene_->roots_)
    if (!r->GetGameObject().survivesSceneChange_) Destroy(&r->GetGameObject());
}

void Runtime::CarryOutDestructions() {
  for (size_t i = 0; i < timedDestroys_.size();) {
    if (timedDestroys_[i].due <= time_.time + 1e-6) {
      // Moves the object to destroyQueue_, which is emptied below in the same frame.
      if (Object* o = Object::Resolve(timedDestroys_[i].id)) Destroy(o);
      timedDestroys_.erase(timedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  // Destroy hooks may destroy more objects: go on until the queue is empty.
  for (int round = 0; round < 64 && !destroyQueue_.empty(); ++round) {
    std::vector<ObjectId> queue;
    queue.swap(destroyQueue_);
    for (ObjectId id : queue)
      if (Object* o = Object::Resolve(id)) DestroyNow(*o);
  }
}

// For a game object the order matters: deactivate the subtree, mark it doomed, run the destroy
// hooks, clean the hook lists, detach, and only then free. Hooks therefore run while the whole
// subtree still exists.
void Runtime::DestroyNow(Object& object) {
  if (auto* go = dynamic_cast<GameObject*>(&object)) {
    if (go->doomed_) return;
    std::vector<GameObject*> all = Lifecycle::Subtree(*go, false);
    std::vector<GameObject*> active;
    for (GameObject* g : all)
      if (g->activeInHierarchy_) active.push_back(g);
    Lifecycle::Deactivate(active);
    for (GameObject* g : all) g->doomed_ = true;
    for (GameObject* g : all) {
      for (auto& c : g->components_) {
        routines_.StopAll(*c);
        if (c->created_ && !c->doomed_) {
          c->doomed_ = true;
          c->OnDestroyed();
        }
        c->doomed_ = true;
      }
    }
    CompactHookLists();
    go->transform_->DetachFromParent();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
      std::unique_ptr<GameObject> owned = scene_->Release(**it);
      owned.reset();
    }
    return;
  }
  if (auto* c = dynamic_cast<Component*>(&object)) {
    if (c->doomed_) return;
    if (dynamic_cast<Transform*>(c)) {
      Log::Error("a transform cannot be destroyed on its own: destroy its object \"" + c->Name() + "\"");
      // Resetting the flag lets a later request be queued, and so reported, again.
      c->destroyRequested_ = false;
      return;
    }
    Lifecycle::Disable(*c);
    routines_.StopAll(*c);
    if (c->created_) c->OnDestroyed();
    c->doomed_ = true;
    // Has to precede the erase below, since compacting reads doomed_ through the pointers.
    CompactHookLists();
    auto& comps = c->gameObject_->components_;
    auto it = std::find_if(comps.begin(), comps.end(), [c](const auto& p) { return p.get() == c; });
    if (it != comps.end()) comps.erase(it);
  }
}

void Runtime::CompactHookLists() {
  auto compact = [](std::vector<Component*>& list) {
    std::erase_if(list, [](Component* c) { return c->doomed_; });
  };
  compact(frameHooks_);
  compact(physicsHooks_);
  compact(lateHooks_);
  compact(pauseHooks_);
  compact(guiHooks_);
  compact(pendingFirstFrame_);
}

void Destroy(Object* object, float delay) {
  if (Runtime* rt = Runtime::TryCurrent()) rt->Destroy(object, delay);
}

}  // namespace Engine
