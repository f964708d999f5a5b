/*
 * Checks SettingData's conversion to and from its serialized form without a handler or a file: the
 * exact bytes, members that are absent, and what a copy leaves behind.
 */
#include <gtest/gtest.h>

#include "game/gamedata/SettingData.h"
#include "tests/game/gamedata/SettingsTestData.h"

namespace Orlix::GameData::Loader {
namespace {

TEST(SettingDataStream, DefaultSettingsWriteTheKnownBytes) {
  SettingData data;
  std::vector<uint8_t> bytes = Engine::Serial::NrbfWriter::Write(SettingData::Schema(), BaseGameData::DefaultLibraryName,
                                                                 data.ToNrbf());
  EXPECT_EQ(bytes, SettingsTest::FromHex(SettingsTest::kDefaultStreamHex));
}

TEST(SettingDataStream, KnownBytesReadAsTheDefaultSettings) {
  Engine::Serial::NrbfReadResult r = SettingsTest::ReadSettings(SettingsTest::FromHex(SettingsTest::kDefaultStreamHex));
  ASSERT_TRUE(r.Ok()) << r.Describe();
  EXPECT_EQ(r.object->libraryName, BaseGameData::DefaultLibraryName);
  SettingData data;
  // Both flags start opposite to what the stream holds, so FromNrbf has to overwrite each of them.
  data.EnableAudio = true;
  data.EnableTaptic = false;
  data.FromNrbf(*r.object);
  EXPECT_FALSE(data.EnableAudio);
  EXPECT_TRUE(data.EnableTaptic);
}

TEST(SettingDataStream, MembersTheFileLacksKeepTheirDefaults) {
  // Values stand in schema order and nullopt marks a member the stream lacked: here audio is
  // present and taptic is not.
  const Engine::Serial::NrbfObject older{"Orlix.GameData.Loader.SettingData", "Older", {true, std::nullopt}};
  const Engine::Serial::NrbfObject none{"Orlix.GameData.Loader.SettingData", "Older", {std::nullopt, std::nullopt}};
  SettingData data;
  data.FromNrbf(older);
  EXPECT_TRUE(data.EnableAudio);
  EXPECT_TRUE(data.EnableTaptic);
  SettingData defaults;
  defaults.FromNrbf(none);
  EXPECT_FALSE(defaults.EnableAudio);
  EXPECT_TRUE(defaults.EnableTaptic);
}

TEST(SettingDataStream, CopyDoesNotCarryTheSaveSubscription) {
  SettingData original;
  int calls = 0;
  original.OnSaveClick.Subscribe([&] { ++calls; });
  // Copies the flags but no subscribers, so a copy's OnSaveClick cannot trigger a save through the
  // original's; the original keeps its own, as the final count of 1 shows.
  SettingData copy = original;
  copy.OnSaveClick.Invoke();
  EXPECT_EQ(calls, 0);
  original.OnSaveClick.Invoke();
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace Orlix::GameData::Loader
