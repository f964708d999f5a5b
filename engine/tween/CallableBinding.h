#pragma once
// CallableBinding: the binding behind the manager's value tweens. It holds
// the getter and setter callables themselves (no std::function in between),
// so an update costs one virtual call into an inlined setter.
#include <utility>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenBinding.h"

namespace Engine {

// How a value type maps to floats; int writes round half to even.
template <class T>
struct TweenValueTraits;

template <>
struct TweenValueTraits<float> {
  static constexpr int kSize = 1;
  static void Pack(float v, float* f) { f[0] = v; }
  static float Unpack(const float* f) { return f[0]; }
};
template <>
struct TweenValueTraits<int> {
  static constexpr int kSize = 1;
  static void Pack(int v, float* f) { f[0] = static_cast<float>(v); }
  static int Unpack(const float* f);
};
template <>
struct TweenValueTraits<Vector2> {
  static constexpr int kSize = 2;
  static void Pack(Vector2 v, float* f) { f[0] = v.x, f[1] = v.y; }
  static Vector2 Unpack(const float* f) { return {f[0], f[1]}; }
};
template <>
struct TweenValueTraits<Vector3> {
  static constexpr int kSize = 3;
  static void Pack(Vector3 v, float* f) { f[0] = v.x, f[1] = v.y, f[2] = v.z; }
  static Vector3 Unpack(const float* f) { return {f[0], f[1], f[2]}; }
};
template <>
struct TweenValueTraits<Color> {
  static constexpr int kSize = 4;
  static void Pack(Color v, float* f) { f[0] = v.r, f[1] = v.g, f[2] = v.b, f[3] = v.a; }
  static Color Unpack(const float* f) { return {f[0], f[1], f[2], f[3]}; }
};

// A value reached through any getter and setter callables, called directly
// (no std::function in between): the binding behind the manager's value
// tweens, built once per tween.
template <class T, class Get, class Set>
class CallableBinding final : public TweenBinding {
 public:
  using Traits = TweenValueTraits<T>;
  CallableBinding(Get get, Set set) : get_(std::move(get)), set_(std::move(set)) {}
  int Size() const override { return Traits::kSize; }
  void Read(float* out) override { Traits::Pack(static_cast<T>(get_()), out); }
  void Write(const float* value) override { set_(Traits::Unpack(value)); }

 private:
  Get get_;
  Set set_;
};

}  // namespace Engine
