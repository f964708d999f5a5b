// The whole game, played headless by the bot, over a failing data folder: a
// full disk (the MH_FULL_DISK_WHILE switch), a folder deleted while the game
// runs, a read-only folder and a damaged preference store. Each is logged in
// plain words, the game plays on, and once the fault is gone the folder holds
// every value the game had saved (progress, coins) and files that read.
#include <sched.h>
#include <sys/mount.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/GameProcess.h"
#include "support/SavedProgress.h"
#include "support/TempFolder.h"

namespace {

using TestSupport::GameProcess;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

std::vector<std::string> GameArgs(const std::string& folder) {
  return {"--headless", "--autoplay", "--data-dir", folder, "--fixed-dt", "0.033333", "--seconds", "600"};
}

void Touch(const std::string& path) { std::ofstream(path) << "full\n"; }

// Plays a fresh folder up to Park1's reward (level number 3, 200 coins) and stops.
void PlayTheFirstTwoLevels(const std::string& folder) {
  GameProcess game(MH_GAME_EXE, GameArgs(folder));
  ASSERT_TRUE(game.WaitForLine("PlayerMoneyCount save value 200!", 30s)) << game.Text();
  game.Kill();
  game.Wait();
}

// The first level a start loads.
std::string FirstLevelLoaded(const std::string& folder) {
  GameProcess game(MH_GAME_EXE, GameArgs(folder));
  game.WaitForLine("GAME_CYCLE:: Load level ", 20s);
  game.Kill();
  game.Wait();
  for (const std::string& line : game.Lines())
    if (auto at = line.find("GAME_CYCLE:: Load level "); at != std::string::npos)
      return line.substr(at + 24, line.find(' ', at + 24) - at - 24);
  return "";
}

// The last value of `key` the game logged as saved ("KEY save value N!") when
// higher than `otherwise`, else `otherwise` (what the run reached unlogged).
int LastSaved(const GameProcess& game, const std::string& key, int otherwise) {
  const std::string prefix = key + " save value ";
  int value = otherwise;
  for (const std::string& line : game.Lines())
    if (line.compare(0, prefix.size(), prefix) == 0) value = std::stoi(line.substr(prefix.size()));
  return std::max(value, otherwise);
}

void ExpectSaved(const std::string& folder, int level, int money, const std::string& log = "") {
  const TestSupport::SavedProgress saved = TestSupport::ReadSavedProgress(folder);
  ASSERT_TRUE(saved.opened);
  EXPECT_EQ(saved.integrity, "ok");
  EXPECT_EQ(saved.levelNumber, level) << log;
  EXPECT_EQ(saved.money, money) << log;
}

// The game plays on after a fault passes, and a win held during the fault is
// saved without its "save value" line: the folder holds at least what was
// reached when the fault passed.
void ExpectSavedAtLeast(const std::string& folder, int level, int money, const std::string& log) {
  const TestSupport::SavedProgress saved = TestSupport::ReadSavedProgress(folder);
  ASSERT_TRUE(saved.opened);
  EXPECT_EQ(saved.integrity, "ok");
  EXPECT_GE(saved.levelNumber.value_or(0), level) << log;
  EXPECT_GE(saved.money.value_or(0), money) << log;
}

TEST(StorageFaultRun, AFullDiskMidRunIsLoggedAndWhatItRefusedIsSavedOnceItHasRoom) {
  TestSupport::TempFolder dir;
  const std::string folder = dir.File("data");
  const std::string full = dir.File("disk-is-full");
  GameProcess game(MH_GAME_EXE, GameArgs(folder), {"MH_FULL_DISK_WHILE=" + full});
  ASSERT_TRUE(game.WaitForLine("PlayerMoneyCount save value 100!", 30s)) << game.Text();
  Touch(full);
  // Park1 is won and paid for on the full disk (the game moves on once the coins are in).
  ASSERT_TRUE(game.WaitForLine("Load level Park2", 30s)) << game.Text();
  EXPECT_TRUE(game.Logged("failed: database or disk is full (the disk is full); the value is kept for this run"))
      << game.Text();
  EXPECT_FALSE(game.Logged("LevelNumber save value 3!"));  // said only of a saved value
  ExpectSaved(folder, 2, 100, game.Text());                  // nothing of Park1 reached the disk
  fs::remove(full);
  ASSERT_TRUE(game.WaitForLine("takes writes again: saved the ", 10s)) << game.Text();
  game.Kill();  // no clean exit helps
  game.Wait();
  // Park1's win and reward are on disk.
  ExpectSavedAtLeast(folder, LastSaved(game, "LevelNumber", 3), LastSaved(game, "PlayerMoneyCount", 200), game.Text());
  const std::string next = FirstLevelLoaded(folder);
  EXPECT_TRUE(next != "Tutorial1" && next != "Park1") << next;
}

TEST(StorageFaultRun, AFullDiskFromTheStartPlaysAndSavesOnceItHasRoom) {
  TestSupport::TempFolder dir;
  const std::string folder = dir.File("data");
  const std::string full = dir.File("disk-is-full");
  Touch(full);
  GameProcess game(MH_GAME_EXE, GameArgs(folder), {"MH_FULL_DISK_WHILE=" + full});
  ASSERT_TRUE(game.WaitForLine("Load level Park1", 30s)) << game.Text();  // the tutorial won and paid
  EXPECT_TRUE(game.Logged("progress cannot be saved for now: the disk is full")) << game.Text();
  EXPECT_TRUE(game.Logged("GameDataHandler<SettingData> could not save")) << game.Text();
  fs::remove(full);
  ASSERT_TRUE(game.WaitForLine("takes writes again: saved the ", 10s)) << game.Text();
  ASSERT_TRUE(game.WaitForLine("GameDataHandler<SettingData> saved!", 10s)) << game.Text();
  game.Kill();
  game.Wait();
  ExpectSavedAtLeast(folder, LastSaved(game, "LevelNumber", 2), LastSaved(game, "PlayerMoneyCount", 100), game.Text());
  EXPECT_EQ(TestSupport::SettingsProblem(folder), "");
  EXPECT_NE(FirstLevelLoaded(folder), "Tutorial1");  // the tutorial is not played again
}

TEST(StorageFaultRun, ADataFolderDeletedWhileTheGameRunsIsMadeAgainWithTheRunsProgress) {
  TestSupport::TempFolder dir;
  const std::string folder = dir.File("data");
  GameProcess game(MH_GAME_EXE, GameArgs(folder));
  ASSERT_TRUE(game.WaitForLine("PlayerMoneyCount save value 100!", 30s)) << game.Text();
  fs::remove_all(folder);
  ASSERT_TRUE(game.WaitForLine("PlayerMoneyCount save value 200!", 30s)) << game.Text();
  ASSERT_TRUE(game.WaitForLine("GameDataHandler<SettingData> saved!", 10s)) << game.Text();
  game.Stop();
  ASSERT_EQ(game.Wait(), 0) << game.Text();
  EXPECT_TRUE(game.Logged("is gone (its folder was deleted or moved while the game ran)")) << game.Text();
  // Every value set before the folder went is in the new store too: the
  // tutorial is not played again.
  ExpectSaved(folder, LastSaved(game, "LevelNumber", 0), LastSaved(game, "PlayerMoneyCount", 0));
  EXPECT_EQ(TestSupport::SettingsProblem(folder), "");
  EXPECT_NE(FirstLevelLoaded(folder), "Tutorial1");
}

// In the child, before the game starts: `folder` read-only for it alone.
bool ReadOnlyFor(const std::string& folder) {
  return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
         ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

TEST(StorageFaultRun, AReadOnlyDataFolderPlaysTheSavedProgressAndKeepsItIntact) {
  TestSupport::TempFolder dir;
  const std::string folder = dir.File("data");
  PlayTheFirstTwoLevels(folder);
  {
    GameProcess game(MH_GAME_EXE, GameArgs(folder), {}, [&folder] { return ReadOnlyFor(folder); });
    const bool played = game.WaitForLine("Load level Park3", 30s);  // Park2 won and paid
    game.Kill();
    if (game.Wait() == 99) GTEST_SKIP() << "no mount namespace here for a read-only folder";
    ASSERT_TRUE(played) << game.Text();
    EXPECT_TRUE(game.Logged("progress cannot be saved for now: the data folder is read-only")) << game.Text();
    EXPECT_TRUE(game.Logged("Load level Park2")) << game.Text();
  }
  ExpectSaved(folder, 3, 200);
  EXPECT_EQ(TestSupport::SettingsProblem(folder), "");
  EXPECT_EQ(FirstLevelLoaded(folder), "Park2");
}

struct Damage {
  const char* name;
  void (*apply)(const std::string& store);
  bool rowsRead;  // the progress rows still read: they are carried over
};

// A free page (a dropped table's) whose place in the header's free list is
// broken: every row still reads, SQLite's check finds the damage.
void BreakTheFreeList(const std::string& path) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_TRUE(sqlite3_exec(db, "CREATE TABLE filler (x); INSERT INTO filler VALUES (randomblob(3000)); DROP TABLE filler;",
                           nullptr, nullptr, nullptr) == SQLITE_OK);
  sqlite3_close(db);
  std::vector<uint8_t> bytes = TestSupport::ReadBytes(path);
  ASSERT_GT(bytes.size(), 36u);
  bytes[32] = 0x7f;  // the first free-list trunk page: far past the end
  TestSupport::WriteBytes(path, bytes);
}

void PrintTo(const Damage& d, std::ostream* out) { *out << d.name; }

class DamagedStoreRun : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedStoreRun, IsKeptAsBadAndANewStoreSavesTheRun) {
  TestSupport::TempFolder dir;
  const std::string folder = dir.File("data");
  PlayTheFirstTwoLevels(folder);
  const std::string store = folder + "/prefs.db";
  {
    // A clean close folds the WAL into the file, as at a normal exit.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    ASSERT_FALSE(fs::exists(store + "-wal"));
  }
  GetParam().apply(store);
  const std::vector<uint8_t> damaged = TestSupport::ReadBytes(store);
  const bool rowsRead = GetParam().rowsRead;
  GameProcess game(MH_GAME_EXE, GameArgs(folder));
  // The next reward: the tutorial's from scratch, or Park2's on the progress carried over.
  ASSERT_TRUE(game.WaitForLine(rowsRead ? "PlayerMoneyCount save value 300!" : "PlayerMoneyCount save value 100!", 30s))
      << game.Text();
  game.Kill();
  game.Wait();
  EXPECT_TRUE(game.Logged("prefs.db\" is damaged (")) << game.Text();
  EXPECT_TRUE(game.Logged("it is kept as \"" + store + ".bad\" and a new store starts")) << game.Text();
  EXPECT_EQ(game.Logged("still read from the damaged store are carried over"), rowsRead) << game.Text();
  EXPECT_EQ(TestSupport::ReadBytes(store + ".bad"), damaged);
  if (rowsRead)
    ExpectSaved(folder, 4, 300);
  else
    ExpectSaved(folder, 2, 100);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedStoreRun,
    ::testing::Values(
        Damage{"notSqlite", [](const std::string& p) { TestSupport::WriteBytes(p, {'h', 'e', 'l', 'l', 'o'}); }, false},
        Damage{"cutShort",
               [](const std::string& p) {
                 std::vector<uint8_t> bytes = TestSupport::ReadBytes(p);
                 bytes.resize(bytes.size() / 2);
                 TestSupport::WriteBytes(p, bytes);
               },
               false},
        Damage{"brokenFreeList", BreakTheFreeList, true}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

}  // namespace
