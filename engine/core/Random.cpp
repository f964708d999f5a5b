/*
 * Produces repeatable pseudo-random numbers from a seed spread over four 32-bit words, which each
 * NextUInt call advances. The static functions draw from the current runtime's generator and so
 * share one sequence: an added or removed draw shifts the values that follow.
 */
#include "engine/core/Random.h"

#include <cmath>

#include "engine/core/Runtime.h"

namespace Engine {
namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void RandomGenerator::Seed(uint64_t seed) {
  uint64_t x = seed;
  uint64_t a = SplitMix(x), b = SplitMix(x);
  s_[0] = static_cast<uint32_t>(a);
  s_[1] = static_cast<uint32_t>(a >> 32);
  s_[2] = static_cast<uint32_t>(b);
  s_[3] = static_cast<uint32_t>(b >> 32);
  // An all-zero state would stay zero and yield zeros forever.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

// xoshiro128**
uint32_t RandomGenerator::NextUInt() {
  uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

int32_t RandomGenerator::Range(int32_t a, int32_t b) {
  // Equal bounds return without a draw, leaving the sequence where it was and avoiding a modulo by
  // zero below.
  if (a == b) return a;
  if (b < a) return a - Range(0, a - b);  // b < v <= a
  // Widened because the span can exceed int32_t: from -2000000000 to 2000000000 it is 4000000000.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  return static_cast<int32_t>(a + static_cast<int64_t>(NextUInt() % span));
}

float RandomGenerator::Value() { return static_cast<float>(NextUInt() / 4294967295.0); }

float RandomGenerator::Range(float a, float b) {
  float v = a + (b - a) * Value();
  // Guard the ends against rounding so the result stays inside [a, b].
  float lo = a < b ? a : b, hi = a < b ? b : a;
  return v < lo ? lo : (v > hi ? hi : v);
}

RandomGenerator& Random::Generator() {
  if (Runtime* rt = Runtime::TryCurrent()) return rt->GetRandom();
  static RandomGenerator fallback;
  return fallback;
}

void Random::InitState(uint64_t seed) { Generator().Seed(seed); }
int32_t Random::Range(int32_t a, int32_t b) { return Generator().Range(a, b); }
float Random::Range(float a, float b) { return Generator().Range(a, b); }
float Random::Value() { return Generator().Value(); }

Vector3 Random::OnUnitSphere() {
  for (;;) {
    Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    float sq = v.SqrMagnitude();
    // Dropping points outside the ball keeps directions from favouring the cube's corners; the
    // lower limit avoids dividing by a length near zero.
    if (sq > 1e-6f && sq <= 1.0f) return v / std::sqrt(sq);
  }
}

// Volume grows with the cube of the radius, so the cube root spreads points evenly: a draw of
// 0.125 gives radius 0.5, which encloses an eighth of the ball.
Vector3 Random::InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Value()); }

Vector2 Random::InsideUnitCircle() {
  for (;;) {
    Vector2 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (v.SqrMagnitude() <= 1.0f) return v;
  }
}

}  // namespace Engine
