#pragma once
// Tween: the handle of one value tween (see TweenHandle.h for controls and
// TweenControls.h for settings and callbacks).
//
// Adding a shortcut (the interface layer's fills, colours and alphas): build
// a value tween with a getter and a setter that go through a Ref, and bind it
// to the object so that KillTarget finds it and it dies with the object:
//
//   Tween FillTo(Image& image, float end, float duration) {
//     Ref<Image> ref(&image);
//     return Tweens()
//         .Float([ref] { return ref ? ref->FillAmount() : 0.0f; },
//                [ref](float v) { if (ref) ref->SetFillAmount(v); }, end, duration)
//         .BoundTo(image);
//   }
//
// A value that is not a float, int, vector or colour gets a TweenBinding of
// its own (TweenBinding.h) passed to TweenManager::Custom.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenControls.h"
#include "engine/tween/TweenManager.h"

namespace Engine {

class Tween final : public TweenControls<Tween> {
 public:
  using TweenControls<Tween>::TweenControls;

  // Change end value (engine-rules §2.17): sets the end; with snapStart the
  // start is read again from the target; recomputes the change (and a
  // speed-based duration); rewinds to 0 writing the start value without
  // on-update. The play state is unchanged: a completed tween moves again
  // once restarted. For a look-at tween the value is the point to look at.
  void Retarget(float end, bool snapStart = false) const { RetargetRaw(&end, 1, snapStart); }
  void Retarget(Vector2 end, bool snapStart = false) const;
  void Retarget(Vector3 end, bool snapStart = false) const;
  void Retarget(Color end, bool snapStart = false) const;

 private:
  void RetargetRaw(const float* end, int size, bool snapStart) const;
};

// Null-safe helpers for code that keeps a handle which may be empty or dead.
// Kills the tween when it is alive (completing it first when asked) and
// empties the handle; does nothing otherwise.
void KillIfAlive(TweenHandle& handle, bool complete = false);
// True when the handle refers to a live tween.
inline bool IsAlive(const TweenHandle& handle) { return handle.IsAlive(); }

// Value tweens of TweenManager (declared there).
template <class T, class Get, class Set>
Tween TweenManager::Accessor(Get&& get, Set&& set, T end, float duration) {
  float packed[4] = {};
  TweenValueTraits<T>::Pack(end, packed);
  using Binding = CallableBinding<T, std::decay_t<Get>, std::decay_t<Set>>;
  return Custom(std::make_unique<Binding>(std::forward<Get>(get), std::forward<Set>(set)), packed, duration);
}
template <class Get, class Set>
Tween TweenManager::Float(Get get, Set set, float end, float duration) {
  return Accessor<float>(std::move(get), std::move(set), end, duration);
}
template <class Get, class Set>
Tween TweenManager::Int(Get get, Set set, int end, float duration) {
  return Accessor<int>(std::move(get), std::move(set), end, duration);
}
template <class Get, class Set>
Tween TweenManager::Vec2(Get get, Set set, Vector2 end, float duration) {
  return Accessor<Vector2>(std::move(get), std::move(set), end, duration);
}
template <class Get, class Set>
Tween TweenManager::Vec3(Get get, Set set, Vector3 end, float duration) {
  return Accessor<Vector3>(std::move(get), std::move(set), end, duration);
}
template <class Get, class Set>
Tween TweenManager::Colour(Get get, Set set, Color end, float duration) {
  return Accessor<Color>(std::move(get), std::move(set), end, duration);
}

}  // namespace Engine
