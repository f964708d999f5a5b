// A won level's saves land in prefs.db together: the level's position in its
// group and the level number are one transaction, so a kill (or a failing
// write) can never keep the one without the other.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "FlowFixture.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "support/TempFolder.h"

using namespace FlowTest;
using Engine::Platform::SqlitePreferenceStore;

namespace {

// The flow fixture's game over a real SQLite store in a temp folder.
struct SqliteInstall {
  TestSupport::TempFolder folder;
  std::string path = folder.File("prefs.db");
  std::shared_ptr<SqlitePreferenceStore> store = SqlitePreferenceStore::Open(path);
  Engine::Platform::ScopedPreferences prefs{store};
  std::shared_ptr<Engine::Platform::LocalProgressManager> progress =
      std::make_shared<Engine::Platform::LocalProgressManager>();
  SqliteInstall() {
    RegisterTypes();
    Engine::Platform::ServiceHub::Install(progress);
    Engine::Platform::Social::Install(std::make_shared<Engine::Platform::LocalSocialSdk>());
  }
  ~SqliteInstall() {
    Engine::Platform::ServiceHub::Install(nullptr);
    Engine::Platform::Social::Install(nullptr);
  }
  // Runs SQL on the file through a connection of its own; the first column
  // of the first row, or "".
  std::string Sql(const std::string& sql) const {
    sqlite3* db = nullptr;
    std::string out;
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
      out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
  }
  // "position/number" as the file holds them.
  std::string Progress() const {
    return Sql("SELECT coalesce((SELECT value FROM prefs WHERE key = 'LevelPrefabNumber'), '-') || '/' || "
               "coalesce((SELECT value FROM prefs WHERE key = 'LevelNumber'), '-')");
  }
};

TEST(WinSaves, ThePositionAndTheLevelNumberLandTogetherOrNotAtAll) {
  SqliteInstall install;
  ASSERT_NE(install.store, nullptr);
  Session s;
  ASSERT_TRUE(s.loaded);
  s.Frames(2);
  s.Play(true);  // the tutorial
  ASSERT_EQ(s.Level(), "M1");
  ASSERT_EQ(install.Progress(), "-/2");

  // The level number's write fails; before, the position was already in the
  // file by then, a write of its own.
  install.Sql("CREATE TRIGGER fail_number BEFORE INSERT ON prefs WHEN NEW.key = 'LevelNumber' "
              "BEGIN SELECT RAISE(ABORT, 'injected write failure'); END");
  Engine::LogCapture log;
  s.Play(true);  // M1 won
  EXPECT_EQ(s.Level(), "M2");
  EXPECT_EQ(install.Progress(), "-/2") << "neither value may land alone";
  EXPECT_FALSE(log.Contains("LevelPrefabNumber save value 1!"));
  EXPECT_FALSE(log.Contains("LevelNumber save value 3!"));

  // Once the disk takes writes again both land, in one go.
  install.Sql("DROP TRIGGER fail_number");
  EXPECT_TRUE(install.store->SaveHeldValues(true));
  EXPECT_EQ(install.Progress(), "1/3");

  // A healthy win: both lines, each said once the batch is in the file.
  log.Clear();
  s.Play(true);  // M2 won: group A used up
  EXPECT_EQ(install.Progress(), "0/4");
  EXPECT_EQ(install.Sql("SELECT value FROM prefs WHERE key = 'LevelGroupNumber'"), "1");
  EXPECT_TRUE(log.Contains("LevelPrefabNumber save value 0!"));
  EXPECT_TRUE(log.Contains("LevelNumber save value 4!"));
}

}  // namespace
