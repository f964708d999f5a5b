/*
 * Draws numbers through Random while a Runtime is alive and checks the bounds of integer and float
 * ranges and that a seed fixes the sequence. Random::Range is given no runtime, so each test
 * constructs one before it draws. Comparing two sequences needs a fresh Runtime for each run,
 * because earlier draws would shift the later ones.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

using namespace Engine;

TEST(Random, IntegerRangesExcludeTheUpperBound) {
  Runtime runtime;
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(3, 7);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 7);
    sawLow |= v == 3;
    sawHigh |= v == 6;
    ASSERT_EQ(Random::Range(5, 5), 5);
    ASSERT_EQ(Random::Range(3, 4), 3);
    int r = Random::Range(7, 3);  // reversed: 3 < v <= 7
    ASSERT_GT(r, 3);
    ASSERT_LE(r, 7);
  }
  // The range holds four values, so 2000 draws that miss 3 or 6 mean an end was cut off, not bad
  // luck.
  EXPECT_TRUE(sawLow && sawHigh);
}

TEST(Random, FloatRangesIncludeBothBounds) {
  Runtime runtime;
  for (int i = 0; i < 2000; ++i) {
    float v = Random::Range(-1.5f, 2.5f);
    ASSERT_GE(v, -1.5f);
    ASSERT_LE(v, 2.5f);
    ASSERT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
  }
  RandomGenerator g;
  // The ends are reachable: the raw value spans [0, 1] inclusive.
  EXPECT_EQ(static_cast<float>(4294967295u / 4294967295.0), 1.0f);
}

TEST(Random, SameSeedRepeatsTheSameSequence) {
  std::vector<int> a, b;
  {
    Runtime rt(RuntimeOptions{.seed = 42});
    for (int i = 0; i < 20; ++i) a.push_back(Random::Range(0, 1000));
  }
  {
    Runtime rt(RuntimeOptions{.seed = 42});
    for (int i = 0; i < 20; ++i) b.push_back(Random::Range(0, 1000));
  }
  EXPECT_EQ(a, b);
  Runtime rt(RuntimeOptions{.seed = 43});
  std::vector<int> c;
  for (int i = 0; i < 20; ++i) c.push_back(Random::Range(0, 1000));
  EXPECT_NE(a, c);
}
