#pragma once
// The engine's random generator: one per runtime, seedable, so a run with the
// same seed repeats exactly. Integer ranges are a <= v < b (equal bounds give
// a); float ranges give a value in [a, b] inclusive.
#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

class RandomGenerator {
 public:
  explicit RandomGenerator(uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t NextUInt();
  // a <= v < b; a when a >= b... see Random.
  int32_t Range(int32_t a, int32_t b);
  float Range(float a, float b);
  float Value();  // [0, 1] inclusive

 private:
  uint32_t s_[4];
};

class Random {
 public:
  static void InitState(uint64_t seed);
  // a <= v < b. Equal bounds give a; reversed bounds (b < a) give b < v <= a.
  static int32_t Range(int32_t a, int32_t b);
  static float Range(float a, float b);
  static float Value();
  static Vector3 InsideUnitSphere();
  static Vector3 OnUnitSphere();
  static Vector2 InsideUnitCircle();
  static RandomGenerator& Generator();
};

}  // namespace Engine
