#include "engine/platform/SqlitePreferenceStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <cstdio>
#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/SafeFile.h"

namespace Engine::Platform {
namespace {

constexpr int kLayoutVersion = 1;
// Failure::code of a file written by a newer build (not an SQLite code).
constexpr int kNewerLayout = -2;

// A row's value as this build reads it; anything it cannot represent exactly
// (a BLOB, an integer beyond 32 bits, a real beyond float range) is kept as
// "present, unreadable".
PreferenceValue ColumnValue(sqlite3_stmt* stmt, int column) {
  switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER: {
      sqlite3_int64 v = sqlite3_column_int64(stmt, column);
      if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return std::monostate{};
      return static_cast<int32_t>(v);
    }
    case SQLITE_FLOAT: {
      double v = sqlite3_column_double(stmt, column);
      if (std::isfinite(v) && std::fabs(v) > FLT_MAX) return std::monostate{};
      return static_cast<float>(v);
    }
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
      return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
    }
    default:
      return std::monostate{};
  }
}

int BindValue(sqlite3_stmt* stmt, int index, const PreferenceValue& value) {
  if (const auto* i = std::get_if<int32_t>(&value)) return sqlite3_bind_int(stmt, index, *i);
  if (const auto* f = std::get_if<float>(&value)) return sqlite3_bind_double(stmt, index, *f);
  if (const auto* s = std::get_if<std::string>(&value))
    return sqlite3_bind_text(stmt, index, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
  return sqlite3_bind_null(stmt, index);
}

bool IsStorageCode(int code) {
  switch (code & 0xff) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_NOLFS:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM: return true;
    default: return false;
  }
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// In plain words, for the player. SQLite often reports only "unable to open"
// (its shared-memory file could not be made), so the folder itself is asked
// when the codes do not say.
std::string StorageReason(const std::string& path, int code, int systemError, const std::string& message) {
  if ((code & 0xff) == SQLITE_FULL || systemError == ENOSPC || systemError == EDQUOT) return "the disk is full";
  if ((code & 0xff) == SQLITE_READONLY || systemError == EROFS || systemError == EACCES || systemError == EPERM)
    return "the data folder is read-only";
  if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED) return "another copy of the game holds it";
  const std::string folder = FolderOf(path);
  struct statvfs fs {};
  if (::statvfs(folder.c_str(), &fs) == 0) {
    if (fs.f_flag & ST_RDONLY) return "the data folder is read-only";
    if (fs.f_bavail == 0) return "the disk is full";
  }
  if (::access(folder.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
    return "the data folder is read-only";
  return "the disk reports an error (" + message + ")";
}

// What stands where the store or its WAL files belong, when it is not a
// regular file; empty when all is well. SQLite would block on opening a pipe.
std::string NotAFileAt(const std::string& path) {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::string p = path + suffix;
    SafeFile::Kind kind = SafeFile::KindOf(p);
    if (kind != SafeFile::Kind::Missing && kind != SafeFile::Kind::Regular)
      return "\"" + p + "\" is " + SafeFile::Describe(kind) + ", not a regular file";
  }
  return {};
}

// A file name as an SQLite URI path.
std::string UriPath(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::shared_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path, OpenReport* report,
                                                                   const char* vfs) {
  OpenReport local;
  OpenReport& out = report ? *report : local;
  out = {};
  if (std::string what = NotAFileAt(path); !what.empty()) {
    Log::Error("preferences: " + what + "; the store is not opened and the file is left alone");
    out = {Problem::NotAFile, what, {}};
    return nullptr;
  }
  std::shared_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(path, vfs ? vfs : ""));
  if (store->OpenReadWrite()) return store;
  const Failure failed = store->failure_;
  PreferenceMap loaded = store->cache_;
  store->Close();
  if (!IsStorageCode(failed.code)) {
    if (failed.code != kNewerLayout) out.salvaged = std::move(loaded);
    out.problem = failed.code == kNewerLayout ? Problem::Newer : Problem::Corrupt;
    out.reason = failed.message;
    if (out.problem == Problem::Newer)
      Log::Error("preferences: " + failed.message);
    else
      Log::Error("preferences: " + failed.what + " in \"" + path + "\" failed: " + failed.message);
    return nullptr;
  }
  out = {Problem::Storage, StorageReason(path, failed.code, failed.systemError, failed.message), {}};
  const std::string cause = failed.what + " failed: " + failed.message;
  if (store->OpenReadOnly()) {
    store->readOnly_ = true;
    Log::Error("preferences: cannot write \"" + path + "\" (" + cause + "): " + out.reason +
               "; it is open read-only, its values are read but nothing is saved");
    return store;
  }
  Log::Error("preferences: cannot open \"" + path + "\" (" + cause + "): " + out.reason +
             "; nor read-only (" + store->failure_.what + " failed: " + store->failure_.message + ")");
  store->Close();
  return nullptr;
}

SqlitePreferenceStore::SqlitePreferenceStore(std::string path, std::string vfs)
    : path_(std::move(path)), vfs_(std::move(vfs)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  if (!SaveHeldValues(true)) {
    std::string keys;
    for (const std::string& key : held_) keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
    Log::Error("preferences: " + std::to_string(held_.size()) + " values set this run could not be saved in \"" + path_ +
               "\": " + keys);
  }
  Close();
}

void SqlitePreferenceStore::Close() {
  sqlite3_finalize(put_);
  sqlite3_finalize(deleteAll_);
  put_ = deleteAll_ = nullptr;
  // Closing the last connection checkpoints the WAL into the main file.
  sqlite3_close_v2(db_);
  db_ = nullptr;
  cache_.clear();
}

bool SqlitePreferenceStore::OpenReadWrite() {
  // Nothing is written to a file until it has shown itself a preference store
  // (or an empty file), so a foreign or newer file is left exactly as it was.
  if (!(OpenFile(path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW) && CheckVersion() &&
        CreateTable() && LoadAll() && CheckIntegrity() && MarkVersion() && Configure() && Prepare()))
    return false;
  struct stat st {};
  if (::lstat(path_.c_str(), &st) == 0) {
    fileDevice_ = static_cast<uint64_t>(st.st_dev);
    fileInode_ = static_cast<uint64_t>(st.st_ino);
  }
  return true;
}

bool SqlitePreferenceStore::OpenReadOnly() {
  // First as a reader that still sees a WAL left by a crash; then, where not
  // even that works (no shared-memory file can be made), as unchanging media.
  const std::string uri = "file:" + UriPath(path_);
  for (const std::string& name : {uri + "?mode=ro", uri + "?immutable=1"}) {
    if (OpenFile(name, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW) && CheckVersion() &&
        (!HasTable() || LoadAll()))
      return true;
    Failure kept = failure_;
    Close();
    failure_ = kept;
  }
  return false;
}

bool SqlitePreferenceStore::Fail(const std::string& what, int code) {
  failure_.what = what;
  failure_.code = db_ ? sqlite3_extended_errcode(db_) : code;
  if (failure_.code == SQLITE_OK) failure_.code = code;
  failure_.systemError = db_ ? sqlite3_system_errno(db_) : 0;
  failure_.message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
  return false;
}

void SqlitePreferenceStore::LogFailure(const std::string& what) const {
  std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
  Log::Error("preferences: " + what + " in \"" + path_ + "\" failed: " + reason);
}

bool SqlitePreferenceStore::OpenFile(const std::string& name, int flags) {
  int rc = sqlite3_open_v2(name.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, vfs_.empty() ? nullptr : vfs_.c_str());
  if (rc != SQLITE_OK) return Fail("opening the store", rc);
  sqlite3_extended_result_codes(db_, 1);
  // A second copy of the game holding the write lock: wait for it a moment.
  sqlite3_busy_timeout(db_, 2000);
  return true;
}

bool SqlitePreferenceStore::Exec(const char* sql, const char* what) {
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  return rc == SQLITE_OK || Fail(what, rc);
}

bool SqlitePreferenceStore::Configure() {
  // WAL: a set appends to the log and never rewrites the main file in place,
  // so a crash mid-set cannot tear it, and a committed set is in the log (the
  // operating system's cache) before SetX returns. NORMAL syncs the log at
  // checkpoints rather than at each commit: a synced commit costs milliseconds
  // of main-thread time per set on a phone's flash, and only a power cut (not
  // an application crash) can undo the latest sets, never corrupt the file.
  sqlite3_stmt* stmt = nullptr;
  std::string mode;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode = WAL", -1, &stmt, nullptr);
  if (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW)
    mode = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  sqlite3_finalize(stmt);
  if (mode.empty()) return Fail("switching to WAL mode", rc);
  if (mode != "wal")
    Log::Warning("preferences: \"" + path_ + "\" runs in journal mode " + mode + " (no WAL on this file system); sets stay atomic");
  return Exec("PRAGMA synchronous = NORMAL", "setting durability");
}

bool SqlitePreferenceStore::CheckVersion() {
  sqlite3_stmt* stmt = nullptr;
  int version = -1;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &stmt, nullptr);
  if (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) version = sqlite3_column_int(stmt, 0);
  sqlite3_finalize(stmt);
  if (version < 0) return Fail("reading the store (is it an SQLite file?)", rc);
  if (version > kLayoutVersion) {
    failure_ = {"reading the layout version", kNewerLayout, 0,
                "\"" + path_ + "\" has layout version " + std::to_string(version) + ", newer than this build reads (" +
                    std::to_string(kLayoutVersion) + "); update the game"};
    return false;
  }
  return true;
}

bool SqlitePreferenceStore::HasTable() {
  sqlite3_stmt* stmt = nullptr;
  bool found = sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", -1, &stmt,
                                  nullptr) == SQLITE_OK &&
               sqlite3_step(stmt) == SQLITE_ROW;
  sqlite3_finalize(stmt);
  return found;
}

bool SqlitePreferenceStore::CreateTable() {
  return Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID",
              "creating the prefs table");
}

bool SqlitePreferenceStore::MarkVersion() {
  return Exec(("PRAGMA user_version = " + std::to_string(kLayoutVersion)).c_str(), "writing the layout version");
}

bool SqlitePreferenceStore::LoadAll() {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return Fail("reading the prefs table (wrong columns?)", rc);
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    std::string k(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
    cache_[std::move(k)] = ColumnValue(stmt, 1);
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE || Fail("reading the prefs table", rc);
}

bool SqlitePreferenceStore::CheckIntegrity() {
  sqlite3_stmt* stmt = nullptr;
  std::string verdict;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &stmt, nullptr);
  if (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW)
    verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  sqlite3_finalize(stmt);
  if (verdict == "ok") return true;
  if (verdict.empty()) return Fail("checking the file", rc);
  for (char& c : verdict)
    if (c == '\n') c = ' ';
  failure_ = {"checking the file", SQLITE_CORRUPT, 0, "PRAGMA quick_check: " + verdict};
  return false;
}

bool SqlitePreferenceStore::Prepare() {
  int rc = sqlite3_prepare_v3(db_, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", -1,
                              SQLITE_PREPARE_PERSISTENT, &put_, nullptr);
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v3(db_, "DELETE FROM prefs", -1, SQLITE_PREPARE_PERSISTENT, &deleteAll_, nullptr);
  return rc == SQLITE_OK || Fail("preparing the statements", rc);
}

const PreferenceValue* SqlitePreferenceStore::Find(std::string_view key) const {
  auto it = cache_.find(key);
  return it == cache_.end() ? nullptr : &it->second;
}

PreferenceStore::SetResult SqlitePreferenceStore::Put(std::string_view key, PreferenceValue value) {
  // The copy follows the set either way, so the rest of this run sees one value.
  auto it = cache_.find(key);
  if (it == cache_.end())
    cache_.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
  held_.emplace(key);
  if (readOnly_ && !faultLogged_) {
    // Said once per fault: the opening already logged why.
    Log::Warning("preferences: \"" + path_ + "\" is open read-only; \"" + std::string(key) +
                 "\" and later sets are kept and saved once it can be written");
    faultLogged_ = true;
  }
  if (InBatch()) return SetResult::Saved;  // reported as Batched; written by CommitBatch
  const std::string firstKey(key);
  return TrySave(firstKey) ? SetResult::Saved : SetResult::NotSaved;
}

PreferenceStore::SetResult SqlitePreferenceStore::CommitBatch() {
  if (held_.empty()) return SetResult::Saved;
  const std::string firstKey = *held_.begin();
  return TrySave(firstKey) ? SetResult::Saved : SetResult::NotSaved;
}

bool SqlitePreferenceStore::SaveHeldValues(bool now) {
  if (held_.empty()) return true;
  if (InBatch()) return false;  // the batch's end writes them, all together
  const auto time = std::chrono::steady_clock::now();
  if (!now && time - lastRetry_ < std::chrono::seconds(1)) return false;
  lastRetry_ = time;
  return TrySave(*held_.begin());
}

bool SqlitePreferenceStore::TrySave(const std::string& key) {
  if (held_.empty()) return true;
  if (!readOnly_ && FileIsGone()) {
    Log::Error("preferences: \"" + path_ + "\" is gone (its folder was deleted or moved while the game ran); it is "
               "made again and every value of this run is saved in it");
    for (const auto& [k, v] : cache_) held_.insert(k);
    faultLogged_ = true;
    if (!Reopen()) return false;
  } else if (readOnly_ && !Reopen()) {
    return false;
  }
  if (WriteHeld()) {
    if (faultLogged_)
      Log::Info("preferences: \"" + path_ + "\" takes writes again: saved the " + std::to_string(held_.size()) +
                (held_.size() == 1 ? " value" : " values") + " kept since the fault");
    faultLogged_ = false;
    held_.clear();
    return true;
  }
  if (!faultLogged_) {
    Log::Error("preferences: saving \"" + key + "\" in \"" + path_ + "\" failed: " + failure_.message + " (" +
               StorageReason(path_, failure_.code, failure_.systemError, failure_.message) +
               "); the value is kept for this run and saved once the disk lets it");
    faultLogged_ = true;
  }
  return false;
}

bool SqlitePreferenceStore::WriteHeld() {
  if (!Exec("BEGIN IMMEDIATE", "starting a save")) return false;
  for (const std::string& key : held_) {
    auto it = cache_.find(key);
    if (it == cache_.end()) continue;
    int rc = sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (rc == SQLITE_OK) rc = BindValue(put_, 2, it->second);
    if (rc == SQLITE_OK) rc = sqlite3_step(put_);
    if (rc != SQLITE_DONE) Fail("saving \"" + key + "\"", rc);
    sqlite3_reset(put_);
    sqlite3_clear_bindings(put_);
    if (rc != SQLITE_DONE) {
      Failure kept = failure_;
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      failure_ = kept;
      return false;
    }
  }
  if (Exec("COMMIT", "committing a save")) return true;
  Failure kept = failure_;
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  failure_ = kept;
  return false;
}

bool SqlitePreferenceStore::Reopen() {
  PreferenceMap keep = std::move(cache_);
  Close();
  std::error_code ec;
  std::filesystem::create_directories(FolderOf(path_), ec);
  const bool ok = NotAFileAt(path_).empty() && OpenReadWrite();
  if (!ok) {
    const Failure kept = failure_;
    Close();
    failure_ = kept;
  }
  // The file's values, and this run's own where it set them.
  for (auto& [k, v] : keep)
    if (held_.count(k) || !cache_.count(k)) cache_[k] = std::move(v);
  readOnly_ = !ok;
  return ok;
}

bool SqlitePreferenceStore::FileIsGone() const {
  struct stat st {};
  if (::lstat(path_.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR;
  return static_cast<uint64_t>(st.st_dev) != fileDevice_ || static_cast<uint64_t>(st.st_ino) != fileInode_;
}

void SqlitePreferenceStore::DeleteAll() {
  held_.clear();
  if (readOnly_) {
    Log::Error("preferences: \"" + path_ + "\" is open read-only: the keys are cleared for this run only");
  } else {
    int rc = sqlite3_step(deleteAll_);
    sqlite3_reset(deleteAll_);
    if (rc != SQLITE_DONE) LogFailure("deleting every key");
  }
  cache_.clear();
}

bool SqlitePreferenceStore::Flush() {
  // Values the disk refused so far get one more try first.
  const bool nothingHeld = SaveHeldValues(true);
  if (readOnly_ || !db_) return nothingHeld;
  // TRUNCATE: the log is copied into the main file, both are synced, and the
  // log is cut to nothing, so the main file alone holds every set.
  int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc == SQLITE_OK) return nothingHeld;
  LogFailure("flushing the log into the file (the values stay saved; a power cut may undo the latest)");
  return false;
}

}  // namespace Engine::Platform
