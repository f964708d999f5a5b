/*
 * Computes easing curves from closed formulas, with helpers where several curves share one.
 * EaseValue picks the formula by curve and keeps no state. The InOut curves with two branches
 * switch at p = 0.5, where both sides must meet at 0.5. Some formulas only come near 0 or 1 at the
 * ends, so those curves return the end values explicitly.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace Engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;

// Four arcs of the same parabola, shifted so that each join lands on 1. At p = 1 / 2.75 the first
// gives 7.5625 / 7.5625 = 1, and the second gives 7.5625 * (0.5 / 2.75)^2 + 0.75 = 0.25 + 0.75 =
// 1. Each shift and its added constant belong together; changing one alone makes the curve jump.
float OutBounce(float p) {
  const float n = 7.5625f;
  const float d = 2.75f;
  if (p < 1.0f / d) return n * p * p;
  if (p < 2.0f / d) {
    p -= 1.5f / d;
    return n * p * p + 0.75f;
  }
  if (p < 2.5f / d) {
    p -= 2.25f / d;
    return n * p * p + 0.9375f;
  }
  p -= 2.625f / d;
  return n * p * p + 0.984375f;
}

float Pow(float base, int n) {
  float r = 1.0f;
  for (int i = 0; i < n; ++i) r *= base;
  return r;
}

float InPow(float p, int n) { return Pow(p, n); }
float OutPow(float p, int n) { return 1.0f - Pow(1.0f - p, n); }
// The factor 2^(n-1) brings the first half to 0.5 at the middle. For n = 3, p = 0.25 gives 4 *
// 0.015625 = 0.0625 and p = 0.75 gives 1 - 0.125 / 2 = 0.9375.
float InOutPow(float p, int n) {
  return p < 0.5f ? Pow(2.0f, n - 1) * Pow(p, n) : 1.0f - Pow(-2.0f * p + 2.0f, n) / 2.0f;
}

float Elastic(Ease ease, float p) {
  // The formulas miss the ends slightly: InElastic would give about -0.0005 at p = 0, so both ends
  // are returned exactly.
  if (p <= 0.0f) return 0.0f;
  if (p >= 1.0f) return 1.0f;
  const float c4 = 2.0f * kPi / 3.0f;
  const float c5 = 2.0f * kPi / 4.5f;
  switch (ease) {
    case Ease::InElastic: return -std::exp2(10.0f * p - 10.0f) * std::sin((10.0f * p - 10.75f) * c4);
    case Ease::OutElastic: return std::exp2(-10.0f * p) * std::sin((10.0f * p - 0.75f) * c4) + 1.0f;
    default:
      return p < 0.5f ? -(std::exp2(20.0f * p - 10.0f) * std::sin((20.0f * p - 11.125f) * c5)) / 2.0f
                      : (std::exp2(-20.0f * p + 10.0f) * std::sin((20.0f * p - 11.125f) * c5)) / 2.0f + 1.0f;
  }
}

}  // namespace

float EaseValue(Ease ease, float p) {
  switch (ease) {
    case Ease::Linear: return p;
    case Ease::InSine: return 1.0f - std::cos(p * kPi / 2.0f);
    case Ease::OutSine: return std::sin(p * kPi / 2.0f);
    case Ease::InOutSine: return (1.0f - std::cos(kPi * p)) / 2.0f;
    case Ease::InQuad: return p * p;
    case Ease::OutQuad: return p * (2.0f - p);
    case Ease::InOutQuad: {
      if (p < 0.5f) return 2.0f * p * p;
      float q = 2.0f - 2.0f * p;
      return 1.0f - q * q / 2.0f;
    }
    case Ease::InCubic: return InPow(p, 3);
    case Ease::OutCubic: {
      float q = p - 1.0f;
      return q * q * q + 1.0f;
    }
    case Ease::InOutCubic: return InOutPow(p, 3);
    case Ease::InQuart: return InPow(p, 4);
    case Ease::OutQuart: return OutPow(p, 4);
    case Ease::InOutQuart: return InOutPow(p, 4);
    case Ease::InQuint: return InPow(p, 5);
    case Ease::OutQuint: return OutPow(p, 5);
    case Ease::InOutQuint: return InOutPow(p, 5);
    // At p = 0 the power is 2^-10, about 0.001, so the start is handled apart; OutExpo does the
    // same at p = 1.
    case Ease::InExpo: return p == 0.0f ? 0.0f : std::exp2(10.0f * (p - 1.0f));
    case Ease::OutExpo: return p == 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * p);
    case Ease::InOutExpo:
      if (p <= 0.0f) return 0.0f;
      if (p >= 1.0f) return 1.0f;
      return p < 0.5f ? std::exp2(20.0f * p - 10.0f) / 2.0f : (2.0f - std::exp2(-20.0f * p + 10.0f)) / 2.0f;
    // fmax keeps the root real if p strays just past 1, where 1 - p * p is negative and sqrt would
    // give NaN.
    case Ease::InCirc: return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - p * p));
    case Ease::OutCirc: return std::sqrt(std::fmax(0.0f, 1.0f - (p - 1.0f) * (p - 1.0f)));
    case Ease::InOutCirc: {
      if (p < 0.5f) return (1.0f - std::sqrt(std::fmax(0.0f, 1.0f - 4.0f * p * p))) / 2.0f;
      float q = -2.0f * p + 2.0f;
      return (std::sqrt(std::fmax(0.0f, 1.0f - q * q)) + 1.0f) / 2.0f;
    }
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic: return Elastic(ease, p);
    // Dips below 0 before rising: p = 0.5 gives about 0.338 - 0.425 = -0.088.
    case Ease::InBack: return (kBack + 1.0f) * p * p * p - kBack * p * p;
    case Ease::OutBack: {
      float q = p - 1.0f;
      return q * q * ((kBack + 1.0f) * q + kBack) + 1.0f;
    }
    case Ease::InOutBack: {
      const float s = kBack * 1.525f;
      if (p < 0.5f) return (4.0f * p * p * ((s + 1.0f) * 2.0f * p - s)) / 2.0f;
      float q = 2.0f * p - 2.0f;
      return (q * q * ((s + 1.0f) * q + s) + 2.0f) / 2.0f;
    }
    // OutBounce mirrored in both progress and value.
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - p);
    case Ease::OutBounce: return OutBounce(p);
    case Ease::InOutBounce:
      return p < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * p)) / 2.0f : (1.0f + OutBounce(2.0f * p - 1.0f)) / 2.0f;
    case Ease::Count: break;
  }
  return p;
}

const char* EaseName(Ease ease) {
  static const char* const kNames[] = {
      "Linear",    "InSine",     "OutSine",      "InOutSine",  "InQuad",     "OutQuad",      "InOutQuad",
      "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",    "OutQuart",   "InOutQuart",   "InQuint",
      "OutQuint",  "InOutQuint", "InExpo",       "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",
      "InOutCirc", "InElastic",  "OutElastic",   "InOutElastic", "InBack",   "OutBack",      "InOutBack",
      "InBounce",  "OutBounce",  "InOutBounce"};
  // Checks the count only; the names must also stay in enum order, since the enum value is the
  // index.
  static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<size_t>(Ease::Count));
  auto i = static_cast<size_t>(ease);
  return i < static_cast<size_t>(Ease::Count) ? kNames[i] : "";
}

}  // namespace Engine
