#pragma once
// Strict readers of numbers typed by a person (command-line options, script
// steps): the whole text is the number, in plain decimal, or it is refused.
// "nan", "inf", "1.5" for a count, "-1" for a seed and values past the
// type's range are refused rather than bent into something else.
#include <cstdint>
#include <string_view>

namespace App {

// A whole number in [min, max]: no sign but '-', no fraction, no exponent.
bool ReadWholeNumber(std::string_view text, int64_t min, int64_t max, int64_t& out);
// A whole number 0..2^64-1.
bool ReadUnsignedNumber(std::string_view text, uint64_t& out);
// A finite number in [min, max] (decimal or with an exponent; never NaN or infinite).
bool ReadFiniteNumber(std::string_view text, double min, double max, double& out);

}  // namespace App
