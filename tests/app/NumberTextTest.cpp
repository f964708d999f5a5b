// Decimal numbers typed by a person: exactly the plain forms, nothing bent.
#include "app/NumberText.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace {

TEST(NumberText, FiniteNumbersAreReadInPlainDecimalOnly) {
  const std::pair<const char*, double> accepted[] = {
      {"0", 0.0},     {"2.5", 2.5},     {"-0.5", -0.5}, {".5", 0.5},   {"5.", 5.0},
      {"2.5e3", 2500.0}, {"1E-2", 0.01}, {"1e+2", 100.0}, {"007", 7.0}, {"0.0001", 0.0001}, {"0e-999", 0.0}};
  for (const auto& [text, value] : accepted) {
    // -99 lies below the lower limit of -1, so no accepted text could leave it there.
    double out = -99;
    EXPECT_TRUE(App::ReadFiniteNumber(text, -1.0, DBL_MAX, out)) << text;
    EXPECT_DOUBLE_EQ(out, value) << text;
  }
  // Besides malformed texts, some well-formed ones are refused: "-2" is under the limit of -1,
  // "1e999" overflows, and "1e-999" is too small for a double, whereas "0e-999" above is a true
  // zero and passes.
  for (const char* text : {"", "-", ".", "-.", "+1", " 1", "1 ", "1e", "1e+", "e5", "0x10", "1,5", "1..2", "--1",
                           "1-", "inf", "-inf", "nan", "infinity", "1e999", "-1e999", "1e-999", "-2"}) {
    double out = -99;
    EXPECT_FALSE(App::ReadFiniteNumber(text, -1.0, DBL_MAX, out)) << text;
    EXPECT_EQ(out, -99) << text << ": a refused text leaves the value alone";
  }
}

}  // namespace
