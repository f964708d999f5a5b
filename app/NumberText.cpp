#include "app/NumberText.h"

#include <charconv>
#include <cmath>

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

bool ReadFiniteNumber(std::string_view text, double min, double max, double& out) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || !std::isfinite(value) || value < min || value > max) return false;
  out = value;
  return true;
}

}  // namespace App
