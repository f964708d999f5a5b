/*
 * Formats values for log lines through overloads of Of, with floats and doubles sharing one
 * significant-digits helper and vectors one two-decimals helper.
 */
#include "game/common/TextForm.h"

#include <cmath>
#include <cstdio>

namespace TextForm {

std::string Of(bool value) { return value ? "True" : "False"; }

std::string Of(int value) { return std::to_string(value); }

static std::string SignificantDigits(double value, int digits) {
  // NaN and infinities are answered before printf, whose %G would spell them in its own way, such
  // as INF.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buf[40];
  // %G switches to exponent form when the value needs more digits than the precision allows: with
  // 7 digits, 12345678 becomes 1.234568E+07.
  std::snprintf(buf, sizeof(buf), "%.*G", digits, value);
  std::string s(buf);
  // Exponent form as "1E-05", the rest as plain digits.
  return s == "-0" ? "0" : s;
}

std::string Of(float value) { return SignificantDigits(static_cast<double>(value), 7); }

std::string Of(double value) { return SignificantDigits(value, 15); }

static std::string TwoDecimals(float v) {
  char buf[32];
  std::snprintf(buf, sizeof(buf), "%.2f", static_cast<double>(v));
  std::string s(buf);
  // A small negative such as -0.001 rounds to "-0.00", so the sign is dropped.
  return s == "-0.00" ? "0.00" : s;
}

std::string Of(Engine::Vector2 v) { return "(" + TwoDecimals(v.x) + ", " + TwoDecimals(v.y) + ")"; }

std::string Of(Engine::Vector3 v) {
  return "(" + TwoDecimals(v.x) + ", " + TwoDecimals(v.y) + ", " + TwoDecimals(v.z) + ")";
}

}  // namespace TextForm
