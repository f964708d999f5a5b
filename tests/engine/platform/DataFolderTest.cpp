// The default data folder: named after the studio and the game, and a
// player's folder under the old name moves there with its progress.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/DataFolder.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Engine::Platform::DataFolder;

std::string Read(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void Write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p) << text;
}

// Points the platform's per-user data root (XDG_DATA_HOME) at a fresh folder.
struct DataRoot : testing::Test {
  TestSupport::TempFolder root;
  void SetUp() override { setenv("XDG_DATA_HOME", root.Path().c_str(), 1); }
  void TearDown() override { unsetenv("XDG_DATA_HOME"); }
  fs::path Old() const { return fs::path(root.Path()) / "MimicHeist" / "MimicHeist"; }
  fs::path New() const { return fs::path(root.Path()) / "QuietStep" / "MimicHeist"; }
};

TEST_F(DataRoot, TheDefaultIsNamedAfterTheStudioAndTheGame) {
  EXPECT_EQ(DataFolder::Default(), New().string());
  EXPECT_TRUE(fs::is_directory(New()));
  EXPECT_FALSE(fs::exists(fs::path(root.Path()) / "MimicHeist")) << "no folder under the old name is made";
}

TEST_F(DataRoot, AFolderUnderTheOldNameMovesWithEveryFile) {
  Write(Old() / "prefs.db", "progress");
  Write(Old() / "SettingData.dat", "settings");
  EXPECT_EQ(DataFolder::Default(), New().string());
  EXPECT_EQ(Read(New() / "prefs.db"), "progress");
  EXPECT_EQ(Read(New() / "SettingData.dat"), "settings");
  EXPECT_FALSE(fs::exists(fs::path(root.Path()) / "MimicHeist")) << "the emptied old folders are removed";
}

TEST_F(DataRoot, ANewFolderInUseWinsAndTheOldOneIsLeftAlone) {
  Write(Old() / "prefs.db", "old progress");
  Write(New() / "prefs.db", "new progress");
  EXPECT_EQ(DataFolder::Default(), New().string());
  EXPECT_EQ(Read(New() / "prefs.db"), "new progress");
  EXPECT_EQ(Read(Old() / "prefs.db"), "old progress");
}

TEST_F(DataRoot, AnOldFolderThatCannotMoveIsUsedWhereItIs) {
  Write(Old() / "prefs.db", "progress");
  // The new place cannot be made (its parent is a file): the old folder stays in use.
  fs::path blocked = fs::path(root.Path()) / "blocked";
  Write(blocked, "a file");
  EXPECT_EQ(DataFolder::TakeOver(Old().string(), (blocked / "MimicHeist").string()), Old().string());
  EXPECT_EQ(Read(Old() / "prefs.db"), "progress");
}

}  // namespace
