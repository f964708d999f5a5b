#include "app/NumberText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <locale>
#include <sstream>
#include <string>

namespace App {

bool ReadWholeNumber(std::string_view text, int64_t min, int64_t max, int64_t& out) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < min || value > max) return false;
  out = value;
  return true;
}

bool ReadUnsignedNumber(std::string_view text, uint64_t& out) {
  uint64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return false;
  out = value;
  return true;
}

namespace {

// Skips a run of digits from `i`; true when there was at least one.
bool SkipDigits(std::string_view text, size_t& i) {
  const size_t start = i;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  return i > start;
}

// [-] digits [. digits] or [-] . digits, then [e|E [+|-] digits]: what
// std::from_chars reads as a finite decimal. (Floating-point from_chars is
// missing from the phone's C++ library, so this reads it the portable way.)
bool IsPlainDecimal(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  const bool whole = SkipDigits(text, i);
  bool fraction = false;
  if (i < text.size() && text[i] == '.') {
    ++i;
    fraction = SkipDigits(text, i);
  }
  if (!whole && !fraction) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (!SkipDigits(text, i)) return false;
  }
  return i == text.size();
}

}  // namespace

bool ReadFiniteNumber(std::string_view text, double min, double max, double& out) {
  if (!IsPlainDecimal(text)) return false;
  std::istringstream in{std::string(text)};
  in.imbue(std::locale::classic());  // '.' whatever the user's locale says
  double value = 0;
  in >> value;
  if (in.fail() || !std::isfinite(value) || value < min || value > max) return false;
  // Too small to hold (1e-999): refused like a value too large, not read as 0.
  if (value == 0 && text.substr(0, text.find_first_of("eE")).find_first_of("123456789") != std::string_view::npos)
    return false;
  out = value;
  return true;
}

}  // namespace App
