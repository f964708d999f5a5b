/*
 * Checks that captured log entries keep their colour tags, and that the tags can be removed or
 * turned into terminal colours.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"

using namespace Engine;

TEST(Log, CaptureKeepsRawTaggedTextAndLevels) {
  LogCapture capture;
  Log::Info("<color=#FFEB04>GAME_CYCLE:: START GAME</color>");
  Log::Warning("careful");
  auto entries = capture.Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].text, "<color=#FFEB04>GAME_CYCLE:: START GAME</color>");
  EXPECT_EQ(entries[1].level, LogLevel::Warning);
}

TEST(Log, ColourTagsBecomeAnsiOrAreStripped) {
  std::string tagged = "a <color=#FF0000>red</color> b";
  EXPECT_EQ(Log::StripColorTags(tagged), "a red b");
  // The hex pairs FF, 00 and 00 become the decimal values 255;0;0, and the closing tag becomes a
  // reset.
  EXPECT_EQ(Log::ColorTagsToAnsi(tagged), "a \x1b[38;2;255;0;0mred\x1b[0m b");
  // Malformed tags pass through rather than vanish.
  EXPECT_EQ(Log::StripColorTags("x <color=#12"), "x <color=#12");
}
