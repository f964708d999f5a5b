/*
 * Holds one runtime's clip players, animators and rig builders and runs them at two points of the
 * frame: players and then animators at Animation, rig builders at RigConstraints. An Animator adds
 * itself when enabled and removes itself when disabled. The lists hold Refs, so an entry whose
 * object is gone is dropped at the next walk.
 */
#include "engine/anim/AnimSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/RigBuilder.h"
#include "engine/core/Runtime.h"

namespace Engine {
namespace {
template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
  for (const Ref<T>& r : list)
    if (r.Get() == &item) return;
  list.emplace_back(&item);
}

template <class T>
void RemoveFrom(std::vector<Ref<T>>& list, T& item) {
  std::erase_if(list, [&item](const Ref<T>& r) { return r.Get() == &item; });
}

// Walks a snapshot: evaluation may enable or disable other components.
template <class T, class F>
void ForEachLive(std::vector<Ref<T>>& list, SnapshotBuffer<Ref<T>>& walk, F&& f) {
  // Emptied Refs go first. The test below is made at each item's turn, because an earlier callback
  // may have disabled or destroyed it.
  std::erase_if(list, [](const Ref<T>& r) { return !r; });
  walk.ForEach(list, [&f](const Ref<T>& r) {
    if (T* t = r.Get(); t && t->IsActiveAndEnabled() && !t->IsDestroyRequested()) f(*t);
  });
}
}  // namespace

AnimSystem& AnimSystem::Of(Runtime& runtime) {
  AnimSystem& s = runtime.Get<AnimSystem>();
  // The handlers must be registered once per runtime: a second pair would advance every animation
  // by dt twice a frame.
  if (!s.installed_) {
    s.installed_ = true;
    AnimSystem* self = &s;
    runtime.AtPoint(FramePoint::Animation, [self](float dt) { self->RunAnimation(dt); });
    runtime.AtPoint(FramePoint::RigConstraints, [self](float) { self->RunRigs(); });
  }
  return s;
}

void AnimSystem::Add(ClipPlayer& p) { AddOnce(players_, p); }
void AnimSystem::Remove(ClipPlayer& p) { RemoveFrom(players_, p); }
void AnimSystem::Add(Animator& a) { AddOnce(animators_, a); }
void AnimSystem::Remove(Animator& a) { RemoveFrom(animators_, a); }
void AnimSystem::Add(RigBuilder& r) { AddOnce(rigs_, r); }
void AnimSystem::Remove(RigBuilder& r) { RemoveFrom(rigs_, r); }

void AnimSystem::RunAnimation(float dt) {
  ForEachLive(players_, playerWalk_, [dt](ClipPlayer& p) { p.Evaluate(dt); });
  ForEachLive(animators_, animatorWalk_, [dt](Animator& a) { a.Evaluate(dt); });
}

void AnimSystem::RunRigs() {
  ForEachLive(rigs_, rigWalk_, [](RigBuilder& r) { r.Apply(); });
}

}  // namespace Engine
