// The SQLite store's file: persistence, layout, and bad files.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "support/TempFolder.h"

using namespace Engine::Platform;

namespace {

// Runs SQL on the file through a separate connection; returns the first
// column of each row, joined by "|".
std::string Sql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  std::string out;
  auto collect = [](void* p, int n, char** values, char**) {
    auto* s = static_cast<std::string*>(p);
    for (int i = 0; i < n; ++i) {
      if (!s->empty()) s->push_back('|');
      s->append(values[i] ? values[i] : "NULL");
    }
    return 0;
  };
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), collect, &out, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
  return out;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SqlitePreferenceStore, ValuesSurviveClosingAndReopening) {
  TempFolder folder;
  const std::string path = folder.File("prefs.db");
  {
    auto store = SqlitePreferenceStore::Open(path);
    ASSERT_NE(store, nullptr);
    store->SetInt("LevelNumber", 12);
    store->SetInt("LevelNumber", 13);
    store->SetFloat("f", -0.375f);
    store->SetString("name'); DROP TABLE prefs; --", "ok");
  }
  auto store = SqlitePreferenceStore::Open(path);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("LevelNumber", 0), 13);
  EXPECT_EQ(store->GetFloat("f", 0), -0.375f);
  EXPECT_EQ(store->GetString("name'); DROP TABLE prefs; --", ""), "ok");
}

TEST(SqlitePreferenceStore, FileHasTheDocumentedLayoutInWalMode) {
  TempFolder folder;
  const std::string path = folder.File("prefs.db");
  auto store = SqlitePreferenceStore::Open(path);
  ASSERT_NE(store, nullptr);
  store->SetInt("i", 1);
  store->SetFloat("f", 0.5f);
  store->SetString("s", "x");
  // Readable by another connection while the store is open: each set is committed.
  EXPECT_EQ(Sql(path, "SELECT key || ':' || typeof(value) || ':' || value FROM prefs ORDER BY key"),
            "f:real:0.5|i:integer:1|s:text:x");
  EXPECT_EQ(Sql(path, "PRAGMA journal_mode"), "wal");
  EXPECT_EQ(Sql(path, "PRAGMA user_version"), "1");
}

TEST(SqlitePreferenceStore, RowsThisBuildCannotReadArePresentAndReadAsDefault) {
  TempFolder folder;
  const std::string path = folder.File("prefs.db");
  ASSERT_NE(SqlitePreferenceStore::Open(path), nullptr);
  Sql(path, "INSERT INTO prefs VALUES ('blob', x'0102'), ('big', 4294967296), ('huge', 1e300), ('ok', 3)");
  auto store = SqlitePreferenceStore::Open(path);
  ASSERT_NE(store, nullptr);
  for (const char* key : {"blob", "big", "huge"}) {
    EXPECT_TRUE(store->HasKey(key)) << key;
    EXPECT_EQ(store->GetInt(key, -1), -1) << key;
    EXPECT_EQ(store->GetFloat(key, -1), -1) << key;
  }
  EXPECT_EQ(store->GetInt("ok", 0), 3);
}

TEST(SqlitePreferenceStore, UnusableFilesAreRefusedWithAnErrorAndLeftUntouched) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> prepare;
    const char* logFragment;
  };
  const Case cases[] = {
      {"not a database", [](const std::string& p) { std::ofstream(p) << "this is not an SQLite file, just text\n"; },
       "is it an SQLite file?"},
      {"newer layout", [](const std::string& p) { Sql(p, "PRAGMA user_version = 7"); }, "layout version 7"},
      {"foreign table", [](const std::string& p) { Sql(p, "CREATE TABLE prefs (a, b, c)"); }, "reading the prefs table"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::string path = folder.File("prefs.db");
    c.prepare(path);
    const std::string before = ReadFile(path);
    Engine::LogCapture log;
    EXPECT_EQ(SqlitePreferenceStore::Open(path), nullptr);
    EXPECT_TRUE(log.Contains(c.logFragment));
    EXPECT_TRUE(log.Contains(path));
    EXPECT_TRUE(ReadFile(path) == before) << "the file was changed";
  }
}

TEST(SqlitePreferenceStore, MissingFolderIsAnErrorNotACrash) {
  TempFolder folder;
  Engine::LogCapture log;
  EXPECT_EQ(SqlitePreferenceStore::Open(folder.File("no/such/folder/prefs.db")), nullptr);
  EXPECT_TRUE(log.Contains("opening the store"));
}

TEST(SqlitePreferenceStore, DeleteAllIsPersistent) {
  TempFolder folder;
  const std::string path = folder.File("prefs.db");
  {
    auto store = SqlitePreferenceStore::Open(path);
    store->SetInt("a", 1);
    store->DeleteAll();
  }
  EXPECT_EQ(Sql(path, "SELECT count(*) FROM prefs"), "0");
}

TEST(SqlitePreferenceStore, AFailedWriteIsLoggedAndTheValueHoldsForTheRun) {
  TempFolder folder;
  const std::string path = folder.File("prefs.db");
  auto store = SqlitePreferenceStore::Open(path);
  ASSERT_NE(store, nullptr);
  // Another connection holds the write lock past the busy timeout.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  Engine::LogCapture log;
  store->SetInt("k", 9);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(log.Contains("saving \"k\" in \"" + path + "\" failed"));
  EXPECT_TRUE(log.Contains("the value is kept for this run and saved once the disk lets it"));
  EXPECT_EQ(store->GetInt("k", 0), 9);
  EXPECT_EQ(Sql(path, "SELECT count(*) FROM prefs"), "0");
  // The lock is gone: the next set saves the held value with its own.
  EXPECT_EQ(store->SetInt("j", 3), PreferenceStore::SetResult::Saved);
  EXPECT_TRUE(log.Contains("takes writes again: saved the 2 values kept since the fault"));
  EXPECT_EQ(Sql(path, "SELECT group_concat(key || '=' || value) FROM (SELECT * FROM prefs ORDER BY key)"), "j=3,k=9");
}

std::string Rows(const std::string& path) {
  return Sql(path, "SELECT group_concat(key || '=' || value) FROM (SELECT * FROM prefs ORDER BY key)");
}

// A batch is in the file whole or not at all: read from outside while it is
// open, nothing has landed; a write failing after its first value leaves
// both values as they were, and they land together once the fault is gone.
TEST(SqlitePreferenceStore, ABatchLandsWholeOrNotAtAll) {
  TempFolder folder;
  const std::string path = folder.File("prefs.db");
  auto store = SqlitePreferenceStore::Open(path);
  ASSERT_NE(store, nullptr);
  store->SetInt("LevelNumber", 4);
  store->SetInt("LevelPrefabNumber", 2);

  store->BeginBatch();
  EXPECT_EQ(store->SetInt("LevelPrefabNumber", 3), PreferenceStore::SetResult::Batched);
  EXPECT_EQ(store->GetInt("LevelPrefabNumber", 0), 3);  // reads back at once
  EXPECT_EQ(Rows(path), "LevelNumber=4,LevelPrefabNumber=2");
  store->BeginBatch();  // nested: only the outermost writes
  EXPECT_EQ(store->SetInt("LevelNumber", 5), PreferenceStore::SetResult::Batched);
  EXPECT_EQ(store->EndBatch(), PreferenceStore::SetResult::Batched);
  EXPECT_FALSE(store->SaveHeldValues(true));  // waits for the batch
  EXPECT_EQ(Rows(path), "LevelNumber=4,LevelPrefabNumber=2");
  std::vector<PreferenceStore::SetResult> told;
  store->AfterBatch([&](PreferenceStore::SetResult r) { told.push_back(r); });
  EXPECT_EQ(store->EndBatch(), PreferenceStore::SetResult::Saved);
  EXPECT_EQ(told, std::vector{PreferenceStore::SetResult::Saved});
  EXPECT_EQ(Rows(path), "LevelNumber=5,LevelPrefabNumber=3");

  // Keys are written in order: the trigger fails the second, after the first
  // is in the transaction.
  Sql(path, "CREATE TRIGGER fail_second BEFORE INSERT ON prefs WHEN NEW.key = 'LevelPrefabNumber' "
            "BEGIN SELECT RAISE(ABORT, 'injected write failure'); END");
  Engine::LogCapture log;
  store->BeginBatch();
  store->SetInt("LevelNumber", 6);
  store->SetInt("LevelPrefabNumber", 0);
  store->AfterBatch([&](PreferenceStore::SetResult r) { told.push_back(r); });
  EXPECT_EQ(store->EndBatch(), PreferenceStore::SetResult::NotSaved);
  EXPECT_EQ(told.back(), PreferenceStore::SetResult::NotSaved);
  EXPECT_TRUE(log.Contains("injected write failure"));
  EXPECT_EQ(Rows(path), "LevelNumber=5,LevelPrefabNumber=3");
  EXPECT_EQ(store->GetInt("LevelNumber", 0), 6);  // held for the run
  EXPECT_EQ(store->HeldCount(), 2u);

  Sql(path, "DROP TRIGGER fail_second");
  EXPECT_TRUE(store->SaveHeldValues(true));
  EXPECT_EQ(Rows(path), "LevelNumber=6,LevelPrefabNumber=0");
}

// The data folder is deleted while the game runs: the next set makes it and
// a new file again, with every value of the run, not only the new one.
TEST(SqlitePreferenceStore, AFileDeletedWithItsFolderIsMadeAgainWithEveryValue) {
  TempFolder folder;
  const std::string path = folder.File("data/prefs.db");
  std::filesystem::create_directories(folder.File("data"));
  auto store = SqlitePreferenceStore::Open(path);
  ASSERT_NE(store, nullptr);
  store->SetInt("LevelNumber", 4);
  store->SetString("Skin", "Female");
  std::filesystem::remove_all(folder.File("data"));
  Engine::LogCapture log;
  EXPECT_EQ(store->SetInt("PlayerMoneyCount", 300), PreferenceStore::SetResult::Saved);
  EXPECT_TRUE(log.Contains("is gone (its folder was deleted or moved while the game ran)"));
  store.reset();
  EXPECT_EQ(Sql(path, "SELECT group_concat(key || '=' || value) FROM (SELECT * FROM prefs ORDER BY key)"),
            "LevelNumber=4,PlayerMoneyCount=300,Skin=Female");
}

}  // namespace
