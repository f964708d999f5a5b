/*
 * Runs a settings handler against a real folder and compares the bytes it leaves on disk, the
 * values it loads and the text it logs. The usual path is to prepare the file, construct the
 * handler, change the object it holds, request a save and wait for it. The wait matters because a
 * save may still be running when the call that requested it returns. Expected file contents come
 * from the shared stream helpers, so a test states only the two flags.
 */
#include "game/gamedata/GameDataHandler.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "engine/core/Log.h"
#include "game/gamedata/SettingData.h"
#include "support/TempFolder.h"
#include "tests/game/gamedata/SettingsTestData.h"

namespace Orlix::GameData::Loader {
namespace {

using SettingsTest::SettingsBytes;
using TestSupport::ReadBytes;
using TestSupport::WriteBytes;
using Handler = GameDataHandler<SettingData>;

// Handlers live inside the test bodies, so they are destroyed before these members; a save still
// pending when a test ends therefore finds its folder in place.
class GameDataHandlerTest : public ::testing::Test {
 protected:
  std::string Path() const { return dir_.File("SettingData.dat"); }
  // Each call passes a new default object, so values changed through one handler cannot leak into
  // the next.
  std::unique_ptr<Handler> Make() { return std::make_unique<Handler>(Path(), std::make_shared<SettingData>()); }

  TestSupport::TempFolder dir_;
  Engine::LogCapture log_;
};

TEST_F(GameDataHandlerTest, MissingDefaultIsRefusedWithItsMessage) {
  try {
    Handler handler(Path(), nullptr);
    FAIL() << "no exception";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Значение по умолчанию не может быть NULL! SettingData");
  }
  // The refusal must come before the handler touches the disk.
  EXPECT_FALSE(std::filesystem::exists(Path()));
}

TEST_F(GameDataHandlerTest, FreshInstallUsesTheDefaultObjectAndWritesIt) {
  auto defaults = std::make_shared<SettingData>();
  Handler handler(Path(), defaults);
  // Compares the pointers, not the flags: the handler has to adopt the caller's object itself.
  EXPECT_EQ(handler.Value(), defaults);
  EXPECT_EQ(handler.FilePath(), Path());
  // Nothing here called Save; constructing on an absent file requests one, and it must finish
  // before the bytes are read.
  handler.WaitForPendingSave();
  EXPECT_EQ(ReadBytes(Path()), SettingsTest::FromHex(SettingsTest::kDefaultStreamHex));
  EXPECT_EQ(log_.Count("<color=#FFEB04>GameDataHandler<SettingData> loaded!</color>"), 1u);
  EXPECT_EQ(log_.Count("<color=#FFEB04>GameDataHandler<SettingData> saved!</color>"), 1u);
}

TEST_F(GameDataHandlerTest, StoredValuesLoadWithoutRewritingTheFile) {
  // Both flags are the opposite of the defaults (audio false, taptic true), so neither check can
  // pass without reading the file.
  WriteBytes(Path(), SettingsBytes(true, false));
  auto handler = Make();
  EXPECT_TRUE(handler->Value()->EnableAudio);
  EXPECT_FALSE(handler->Value()->EnableTaptic);
  // Gives an unwanted save time to finish and log; without the wait the next check could pass too
  // early.
  handler->WaitForPendingSave();
  EXPECT_FALSE(log_.Contains("saved!"));
}

TEST_F(GameDataHandlerTest, SaveWritesTheValueAsItWasAtTheCall) {
  auto handler = Make();
  handler->Value()->EnableAudio = true;
  handler->Save();
  handler->Value()->EnableAudio = false;  // changed after the call, never saved
  handler->WaitForPendingSave();
  // The second flag is the untouched default. Audio is true because the save uses the state at the
  // call, not the later false.
  EXPECT_EQ(ReadBytes(Path()), SettingsBytes(true, true));
}

TEST_F(GameDataHandlerTest, SavesInQuickSuccessionEndWithTheLastValue) {
  auto handler = Make();
  for (int i = 0; i < 100; ++i) {
    handler->Value()->EnableAudio = i % 2 == 0;
    handler->Value()->EnableTaptic = i % 3 == 0;
    handler->Save();
  }
  handler->WaitForPendingSave();
  // 99 % 2 is 1, so audio is false; 99 % 3 is 0, so taptic is true.
  EXPECT_EQ(ReadBytes(Path()), SettingsBytes(false, true));  // i = 99
  EXPECT_FALSE(std::filesystem::exists(Path() + ".tmp"));
}

TEST_F(GameDataHandlerTest, SaveRequestFromTheObjectSavesAlsoAfterReload) {
  auto handler = Make();
  handler->Value()->EnableAudio = true;
  handler->Value()->OnSaveClick.Invoke();
  handler->WaitForPendingSave();
  EXPECT_EQ(ReadBytes(Path()), SettingsBytes(true, true));

  // Reload replaces the held object, so the handler has to listen to the new object's OnSaveClick
  // too, or the next Invoke would write nothing.
  handler->Reload();  // a new object from the file
  handler->Value()->EnableTaptic = false;
  handler->Value()->OnSaveClick.Invoke();
  handler->WaitForPendingSave();
  EXPECT_EQ(ReadBytes(Path()), SettingsBytes(true, false));
}

TEST_F(GameDataHandlerTest, DestroyingTheHandlerFinishesItsSave) {
  {
    auto handler = Make();
    handler->Value()->EnableAudio = true;
    handler->Save();
  }
  // Read without a wait: the destructor at the closing brace must have completed the save.
  EXPECT_EQ(ReadBytes(Path()), SettingsBytes(true, true));
}

TEST_F(GameDataHandlerTest, BadFilesAreKeptAsideAndReplacedByTheDefaults) {
  Engine::Serial::NrbfClassSchema other{"Orlix.GameData.Loader.OtherData",
                                        {{"EnableAudio", Engine::Serial::NrbfPrimitive::Boolean}}};
  std::vector<Engine::Serial::NrbfValue> one{true};
  std::vector<uint8_t> valid = SettingsBytes(true, false);
  // EnableTaptic declared as Int32: a .NET reader would convert it, ours
  // reads only the member's own type.
  Engine::Serial::NrbfClassSchema intTaptic = SettingData::Schema();
  // Changes a local copy of the schema; index 1 is EnableTaptic.
  intTaptic.members[1].type = Engine::Serial::NrbfPrimitive::Int32;
  std::vector<Engine::Serial::NrbfValue> intValues{true, int32_t{1}};
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* why;
  };
  // The truncated case loses its last four bytes: the end record, both value bytes and one byte of
  // the library id. The last case is one byte over the limit.
  const Case cases[] = {
      {"empty", {}, "truncated"},
      {"garbage", {'h', 'e', 'l', 'l', 'o'}, "expected a SerializedStreamHeader"},
      {"truncated", std::vector<uint8_t>(valid.begin(), valid.end() - 4), "truncated"},
      {"another class", Engine::Serial::NrbfWriter::Write(other, "Other", one), "unknown class"},
      {"member of another type", Engine::Serial::NrbfWriter::Write(intTaptic, "Other", intValues),
       "has primitive type 8 (Int32), expected 1 (Boolean)"},
      {"too large", std::vector<uint8_t>(GameDataFile::MaxFileBytes + 1, 0), "is larger than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the previous case's set-aside file, so the check below cannot pass on a leftover.
    std::filesystem::remove(Path() + ".bad");
    WriteBytes(Path(), c.bytes);
    log_.Clear();
    auto handler = Make();
    handler->WaitForPendingSave();
    EXPECT_FALSE(handler->Value()->EnableAudio);
    EXPECT_TRUE(handler->Value()->EnableTaptic);
    EXPECT_EQ(ReadBytes(Path() + ".bad"), c.bytes);
    EXPECT_EQ(ReadBytes(Path()), SettingsBytes(false, true));
    std::string expected = "\"";
    expected += Path() + "\" is not a valid SettingData file";
    EXPECT_TRUE(log_.Contains(expected)) << log_.Texts().back();
    EXPECT_TRUE(log_.Contains(c.why));
  }
}

TEST_F(GameDataHandlerTest, AFolderOrAPipeInPlaceOfTheFileIsNamedAndTheDefaultsUsedWithoutWriting) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    const char* what;
  };
  const Case cases[] = {
      {"folder", [](const std::string& p) { std::filesystem::create_directory(p); }, "is a folder"},
      {"pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "is a named pipe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case leaves a folder at this path, which would make mkfifo fail in the second.
    std::filesystem::remove_all(Path());
    c.make(Path());
    log_.Clear();
    auto handler = Make();
    // Opening a pipe for reading normally blocks until a writer appears, so a handler that simply
    // opened it could hang here.
    handler->WaitForPendingSave();
    EXPECT_FALSE(handler->Value()->EnableAudio);
    EXPECT_TRUE(handler->Value()->EnableTaptic);
    EXPECT_TRUE(log_.Contains("\"" + Path() + "\" " + std::string(c.what))) << log_.Texts().back();
    EXPECT_FALSE(log_.Contains("permissions"));
    EXPECT_FALSE(log_.Contains("saved!"));
    EXPECT_FALSE(std::filesystem::is_regular_file(Path()));
  }
}

TEST_F(GameDataHandlerTest, FailedSaveIsLoggedAndNothingIsWritten) {
  // The folder "gone" is never created, so the save that construction requests for an absent file
  // has nowhere to write.
  std::string path = dir_.File("gone/SettingData.dat");
  Handler handler(path, std::make_shared<SettingData>());
  handler.WaitForPendingSave();
  EXPECT_TRUE(log_.Contains("GameDataHandler<SettingData> could not save \"" + path + "\""));
  EXPECT_FALSE(log_.Contains("saved!"));
}

}  // namespace
}  // namespace Orlix::GameData::Loader
