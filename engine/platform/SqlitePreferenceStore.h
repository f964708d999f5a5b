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
//
// A batch (PreferenceStore.h) keeps its sets in the copy, held, and writes
// them in one transaction when it ends.
//
// Faults: a set the disk refuses (full, read-only, failing) is kept in the
// copy and held; held values are written, all in one transaction, at the
// next set and at SaveHeldValues once the disk takes them, so a fault that
// passes loses nothing. When the file itself goes (the data folder deleted
// or moved while the game runs) the next set makes the folder and a new file
// again and writes every value of the copy into it.
#include <chrono>
#include <memory>
#include <set>
#include <string>

#include "engine/platform/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine::Platform {

class SqlitePreferenceStore final : public PreferenceStore {
 public:
  // Why Open gave no store, or gave a read-only one.
  enum class Problem : int32_t {
    None,
    NotAFile,  // a folder, a pipe, a device or a link stands at the path (or its -wal, -shm)
    Corrupt,   // not an SQLite file, or not a preference store
    Newer,     // the layout of a newer build
    Storage,   // the disk is full, read-only or failing: no fault of the file
  };
  struct OpenReport {
    Problem problem = Problem::None;
    std::string reason;  // for Storage: "the disk is full", "the data folder is read-only", ...
    // For Corrupt: the rows that could still be read, for a new store.
    PreferenceMap salvaged;
  };

  // Opens the store at `path`, creating the file (not its folder) if missing.
  // Never blocks on a pipe or a device, never follows a link at the path.
  // When the file cannot be written for a reason of storage (full disk,
  // read-only folder, I/O error), it is opened read-only: reads work,
  // IsReadOnly() is true, and each set tries to reopen it for writing (NotSaved
  // and held while that fails). Null, with an error logged
  // that names the file and the reason, when the file cannot be opened even
  // so or is not a preference store; the file is then left as it is.
  // `report` (optional) says which. `vfs` names the SQLite VFS (tests).
  static std::shared_ptr<SqlitePreferenceStore> Open(const std::string& path, OpenReport* report = nullptr,
                                                     const char* vfs = nullptr);
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  const std::string& Path() const { return path_; }
  // Opened read-only after a storage failure: nothing is saved until the
  // disk lets the file be opened for writing again (tried at each set).
  bool IsReadOnly() const { return readOnly_; }
  void DeleteAll() override;
  // Tries to write the held values, at most once a second unless `now`;
  // true when none is held. The app calls it every frame. Inside a batch it
  // waits for the batch's end (false while values are held).
  bool SaveHeldValues(bool now = false);
  // How many values are held, set but not yet in the file.
  size_t HeldCount() const { return held_.size(); }
  // Checkpoints the WAL into prefs.db with the file synced, and empties the
  // log: every set so far then survives a power cut (a read-only store has
  // nothing to flush). Held values are tried first; false while any is held.
  bool Flush() override;

 protected:
  const PreferenceValue* Find(std::string_view key) const override;
  SetResult Put(std::string_view key, PreferenceValue value) override;
  SetResult CommitBatch() override;

 private:
  // The failure of a step: what was being done and SQLite's codes.
  struct Failure {
    std::string what;
    int code = 0;         // extended result code
    int systemError = 0;  // errno behind it, when there is one
    std::string message;
  };

  SqlitePreferenceStore(std::string path, std::string vfs);
  // Read-write: every step; read-only: open, version and load.
  bool OpenReadWrite();
  bool OpenReadOnly();
  // Each step records its failure in failure_ and returns false.
  bool OpenFile(const std::string& name, int flags);
  bool CheckVersion();
  bool HasTable();
  bool CreateTable();
  bool LoadAll();
  // PRAGMA quick_check: a file whose rows read but whose pages are damaged
  // counts as damaged (writing into it could lose more).
  bool CheckIntegrity();
  bool MarkVersion();
  bool Configure();
  bool Prepare();
  bool Exec(const char* sql, const char* what);
  bool Fail(const std::string& what, int code);
  void Close();
  void LogFailure(const std::string& what) const;
  // Writes every held value in one transaction; false (rolled back) on failure.
  bool WriteHeld();
  // Saves the held values, reopening the file first when it is read-only or
  // gone; logs the first failure of a fault (naming `key`) and the recovery.
  bool TrySave(const std::string& key);
  // Reopens the file for writing, keeping the copy; false when it cannot.
  bool Reopen();
  // The file's identity when it was opened for writing; a different one
  // (or none) at the path means the file went away.
  bool FileIsGone() const;

  std::string path_;
  std::string vfs_;
  bool readOnly_ = false;
  bool faultLogged_ = false;  // the current fault has been logged
  std::set<std::string, std::less<>> held_;
  std::chrono::steady_clock::time_point lastRetry_{};
  uint64_t fileDevice_ = 0, fileInode_ = 0;
  Failure failure_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  PreferenceMap cache_;
};

}  // namespace Engine::Platform
