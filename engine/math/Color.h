/*
 * A four-channel colour value with per-channel arithmetic, blending and conversion to a byte. The
 * operators treat alpha like the other channels and do not clamp, so sums may leave 0..1 until
 * ToByte limits them.
 */
#pragma once
#include <cstdint>

namespace Engine {

// Linear RGBA colour, each channel 0..1.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  // Not pure (1, 1, 0): green is about 0.92 and blue about 0.016.
  static constexpr Color Yellow() { return {1, 235.0f / 255.0f, 4.0f / 255.0f, 1}; }
  static constexpr Color Cyan() { return {0, 1, 1, 1}; }
  static constexpr Color Magenta() { return {1, 0, 1, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  // Alpha is scaled too; use WithAlpha afterwards to keep the opacity.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  // Channel-wise tint, in which White leaves the other colour unchanged.
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr bool operator==(const Color&) const = default;

  static Color Lerp(Color x, Color y, float t) {
    // Limits t so the result stays between x and y; LerpUnclamped extrapolates instead.
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return x + (y - x) * t;
  }
  static constexpr Color LerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

  // Channel as a byte: the integer part of channel x 255, clamped to 0..255.
  static constexpr uint8_t ToByte(float channel) {
    float v = channel * 255.0f;
    // The cast truncates, so 0.5 gives 127.5 and then 127. The limits are tested first because
    // converting an out-of-range float to uint8_t is undefined.
    return v <= 0.0f ? 0 : (v >= 255.0f ? 255 : static_cast<uint8_t>(v));
  }
};

}  // namespace Engine
