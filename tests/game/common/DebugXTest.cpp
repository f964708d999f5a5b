/*
 * Checks the coloured log lines that DebugX writes. One test captures the log and compares the
 * single Info entry left by ColorMessage; the other leaves the log aside and compares the text
 * that Tagged builds for a table of colours.
 */
#include "game/common/DebugX.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/core/Log.h"

using Engine::Color;

TEST(DebugX, ColorMessageWritesOneTaggedPlainLine) {
  Engine::LogCapture log;
  DebugX::ColorMessage("GAME_CYCLE:: START GAME", Color::Yellow());
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].level, Engine::LogLevel::Info);
  EXPECT_EQ(log.Entries()[0].text, "<color=#FFEB04>GAME_CYCLE:: START GAME</color>");
}

// Channels are cut, not rounded: gray's 0.5 gives 127.5, which is written 7F and not 80. A message
// without a colour gets that same gray tag.
TEST(DebugX, TagIsTheIntegerPartOfEachChannelTimes255) {
  const struct {
    const char* name;
    std::optional<Color> color;
    const char* tag;
  } cases[] = {
      {"none", std::nullopt, "7F7F7F"},
      {"WarningColor", DebugX::WarningColor, "FFFF4C"},
      {"ErrorColor", DebugX::ErrorColor, "FF6666"},
      {"white", Color::White(), "FFFFFF"},
      {"yellow", Color::Yellow(), "FFEB04"},
      {"green", Color::Green(), "00FF00"},
      {"cyan", Color::Cyan(), "00FFFF"},
      {"magenta", Color::Magenta(), "FF00FF"},
      {"gray", Color::Gray(), "7F7F7F"},
      // Low eight bits: 2 x 255 = 510 = 0x1FE; -0.5 x 255 -> -127 = 0x...81.
      {"out of range", Color(2.0f, -0.5f, 0.0f), "FE8100"},
      // No integer part: written as 00 rather than undefined.
      {"not a number", Color(std::nanf(""), INFINITY, 1.0f), "0000FF"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DebugX::Tagged("m", c.color), std::string("<color=#") + c.tag + ">m</color>") << c.name;
}
