#pragma once
// SqlitePreferenceStore: the preference store kept in an SQLite file, the
// data folder's "prefs.db" in the game.
//
// File layout (inspect it with the sqlite3 command-line client):
//
//   PRAGMA user_version = 1;          -- layout version
//   PRAGMA journal_mode = WAL;        -- prefs.db-wal / prefs.db-shm beside it
//   CREATE TABLE prefs (
//     key   TEXT PRIMARY KEY NOT NULL,  -- the preference key, as given
//     value NOT NULL                    -- INTEGER for int (booleans 1/0),
//   ) WITHOUT ROWID;                    -- REAL for float, TEXT for string
//
//   sqlite3 prefs.db "SELECT key, typeof(value), value FROM prefs ORDER BY key"
//
// The value's own SQLite type is its kind; the column has no declared type,
// so SQLite never converts a value. A row of any other type (a BLOB written by
// hand) counts as present and reads as the default.
//
// Durability: every set is one committed transaction (prepared statement,
// autocommit, synchronous = NORMAL). Once a set returns, a crash of the
// application cannot lose it; a crash in the middle of a set leaves the file
// intact with the previous value. A power cut may undo the latest sets (those
// since the last WAL checkpoint) but never corrupts the file. Reads are answered from an
// in-memory copy loaded when the store opens, so they never touch the file.
// One process should use a file at a time: the copy does not see writes made
// by another process after opening.
#include <memory>
#include <string>

#include "engine/platform/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine::Platform {

class SqlitePreferenceStore final : public PreferenceStore {
 public:
  // Opens the store at `path`, creating the file (not its folder) if missing.
  // Null, with an error logged that names the file and the reason, when the
  // file cannot be opened or is not a preference store; the file is then left
  // as it is.
  static std::shared_ptr<SqlitePreferenceStore> Open(const std::string& path);
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  const std::string& Path() const { return path_; }
  void DeleteAll() override;

 protected:
  const PreferenceValue* Find(std::string_view key) const override;
  void Put(std::string_view key, PreferenceValue value) override;

 private:
  explicit SqlitePreferenceStore(std::string path);
  // Each step logs its own failure and returns false.
  bool OpenFile();
  bool CheckVersion();
  bool CreateTable();
  bool LoadAll();
  bool MarkVersion();
  bool Configure();
  bool Prepare();
  bool Exec(const char* sql, const char* what);
  void LogFailure(const std::string& what) const;

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  PreferenceMap cache_;
};

}  // namespace Engine::Platform
