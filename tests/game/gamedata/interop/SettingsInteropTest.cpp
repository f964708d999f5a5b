// The settings file against a real .NET peer (Mono's BinaryFormatter): the
// peer reads what the game writes, and the game reads what the peer writes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/gamedata/GameDataHandler.h"
#include "game/gamedata/SettingData.h"
#include "support/TempFolder.h"
#include "tests/game/gamedata/SettingsTestData.h"

namespace Orlix::GameData::Loader {
namespace {

struct PeerRun {
  int status = -1;
  std::string output;
};

// Runs the peer with `arguments` (paths of our own temporary folder only).
PeerRun RunPeer(const std::string& arguments) {
  std::string command = std::string(MONO) + " " + SETTINGS_PEER + " " + arguments + " 2>&1";
  PeerRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[256];
  while (size_t n = fread(buffer, 1, sizeof(buffer), pipe)) run.output.append(buffer, n);
  run.status = pclose(pipe);
  while (!run.output.empty() && (run.output.back() == '\n' || run.output.back() == '\r')) run.output.pop_back();
  return run;
}

std::string Shown(bool b) { return b ? "True" : "False"; }

TEST(SettingsInterop, PeerReadsTheFilesTheGameWrites) {
  TestSupport::TempFolder dir;
  const std::string path = dir.File("SettingData.dat");
  const bool cases[][2] = {{false, true}, {true, false}, {true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(Shown(c[0]) + " " + Shown(c[1]));
    {
      GameDataHandler<SettingData> handler(path, std::make_shared<SettingData>());
      handler.Value()->EnableAudio = c[0];
      handler.Value()->EnableTaptic = c[1];
      handler.Save();
    }
    PeerRun run = RunPeer("read " + path);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "EnableAudio=" + Shown(c[0]) + " EnableTaptic=" + Shown(c[1]));
  }
}

TEST(SettingsInterop, GameLoadsTheFilePeerWrites) {
  TestSupport::TempFolder dir;
  const std::string path = dir.File("SettingData.dat");
  PeerRun run = RunPeer("write " + path + " true false");
  ASSERT_EQ(run.status, 0) << run.output;
  Engine::LogCapture log;
  GameDataHandler<SettingData> handler(path, std::make_shared<SettingData>());
  EXPECT_TRUE(handler.Value()->EnableAudio);
  EXPECT_FALSE(handler.Value()->EnableTaptic);
  EXPECT_FALSE(std::filesystem::exists(path + ".bad")) << log.Texts().back();
}

// Files the peer accepts although they are not what this version writes:
// other versions of the class, and a peer-written file patched where the
// peer's reader is lenient. The game must read each one as the peer does,
// and refuse what the peer refuses (null `expected`): then it keeps the file
// aside and goes back to the defaults.
TEST(SettingsInterop, GameLoadsOtherVersionsAsThePeerDoes) {
  using Patch = std::function<void(std::vector<uint8_t>&)>;
  struct Case {
    const char* name;
    std::string write;     // peer command, with FILE for the path
    Patch patch;           // applied to the peer's file, or empty
    const char* expected;  // what both read, or null: both refuse
  };
  // The peer's `write` ends with the two value bytes and the end record.
  const Case cases[] = {
      {"members in another order", "write-as reordered FILE", {}, "EnableAudio=True EnableTaptic=False"},
      {"an older version without EnableTaptic", "write-as older FILE", {}, "EnableAudio=True EnableTaptic=True"},
      {"a newer version with extra members (numbers, strings, a character, a decimal, times)", "write-as newer FILE",
       {}, "EnableAudio=True EnableTaptic=False"},
      {"a newer version with a member of an enum this version lacks", "write-as newer-enum FILE", {}, nullptr},
      {"bytes after the end record", "write FILE true false",
       [](std::vector<uint8_t>& b) { b.insert(b.end(), {0x00, 0x0b, 0xff, 'x'}); },
       "EnableAudio=True EnableTaptic=False"},
      {"boolean bytes 2 and 255", "write FILE false false",
       [](std::vector<uint8_t>& b) {
         b[b.size() - 3] = 2;
         b[b.size() - 2] = 255;
       },
       "EnableAudio=True EnableTaptic=True"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestSupport::TempFolder dir;
    const std::string path = dir.File("SettingData.dat");
    std::string write = c.write;
    write.replace(write.find("FILE"), 4, path);
    PeerRun written = RunPeer(write);
    ASSERT_EQ(written.status, 0) << written.output;
    if (c.patch) {
      std::vector<uint8_t> bytes = TestSupport::ReadBytes(path);
      c.patch(bytes);
      TestSupport::WriteBytes(path, bytes);
    }
    PeerRun peer = RunPeer("load " + path);
    if (c.expected) {
      ASSERT_EQ(peer.status, 0) << peer.output;
      EXPECT_EQ(peer.output, c.expected);
    } else {
      EXPECT_NE(peer.status, 0) << peer.output;
    }

    Engine::LogCapture log;
    GameDataHandler<SettingData> handler(path, std::make_shared<SettingData>());
    EXPECT_EQ("EnableAudio=" + Shown(handler.Value()->EnableAudio) + " EnableTaptic=" +
                  Shown(handler.Value()->EnableTaptic),
              c.expected ? c.expected : "EnableAudio=False EnableTaptic=True");
    EXPECT_EQ(std::filesystem::exists(path + ".bad"), c.expected == nullptr) << log.Texts().back();
  }
}

TEST(SettingsInterop, GameWritesThePeersBytesUnderThePeersLibraryName) {
  TestSupport::TempFolder dir;
  const std::string path = dir.File("peer.dat");
  PeerRun run = RunPeer("write " + path + " false true");
  ASSERT_EQ(run.status, 0) << run.output;
  // The peer prints its assembly's full name, which BinaryFormatter wrote.
  std::vector<Engine::Serial::NrbfValue> values{false, true};
  EXPECT_EQ(Engine::Serial::NrbfWriter::Write(SettingData::Schema(), run.output, values),
            TestSupport::ReadBytes(path));
}

}  // namespace
}  // namespace Orlix::GameData::Loader
