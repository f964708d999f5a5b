#include "engine/platform/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace Engine::Platform {
namespace {

constexpr int kLayoutVersion = 1;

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

}  // namespace

std::shared_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path) {
  std::shared_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(path));
  // Nothing is written to a file until it has shown itself a preference store
  // (or an empty file), so a foreign or newer file is left exactly as it was.
  if (!store->OpenFile() || !store->CheckVersion() || !store->CreateTable() || !store->LoadAll() ||
      !store->MarkVersion() || !store->Configure() || !store->Prepare())
    return nullptr;
  return store;
}

SqlitePreferenceStore::SqlitePreferenceStore(std::string path) : path_(std::move(path)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  sqlite3_finalize(put_);
  sqlite3_finalize(deleteAll_);
  // Closing the last connection checkpoints the WAL into the main file.
  sqlite3_close_v2(db_);
}

void SqlitePreferenceStore::LogFailure(const std::string& what) const {
  std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
  Log::Error("preferences: " + what + " in \"" + path_ + "\" failed: " + reason);
}

bool SqlitePreferenceStore::OpenFile() {
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    LogFailure("opening the store");
    return false;
  }
  sqlite3_extended_result_codes(db_, 1);
  // A second copy of the game holding the write lock: wait for it a moment.
  sqlite3_busy_timeout(db_, 2000);
  return true;
}

bool SqlitePreferenceStore::Exec(const char* sql, const char* what) {
  char* message = nullptr;
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    Log::Error(std::string("preferences: ") + what + " in \"" + path_ + "\" failed: " + (message ? message : sqlite3_errstr(rc)));
    sqlite3_free(message);
    return false;
  }
  return true;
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
  if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode = WAL", -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW)
    mode = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  sqlite3_finalize(stmt);
  if (mode.empty()) {
    LogFailure("switching to WAL mode");
    return false;
  }
  if (mode != "wal")
    Log::Warning("preferences: \"" + path_ + "\" runs in journal mode " + mode + " (no WAL on this file system); sets stay atomic");
  return Exec("PRAGMA synchronous = NORMAL", "setting durability");
}

bool SqlitePreferenceStore::CheckVersion() {
  sqlite3_stmt* stmt = nullptr;
  int version = -1;
  if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
    version = sqlite3_column_int(stmt, 0);
  sqlite3_finalize(stmt);
  if (version < 0) {
    LogFailure("reading the store (is it an SQLite file?)");
    return false;
  }
  if (version > kLayoutVersion) {
    Log::Error("preferences: \"" + path_ + "\" has layout version " + std::to_string(version) +
               ", newer than this build reads (" + std::to_string(kLayoutVersion) + "); update the game");
    return false;
  }
  return true;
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
  if (sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &stmt, nullptr) != SQLITE_OK) {
    LogFailure("reading the prefs table (wrong columns?)");
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    std::string k(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
    cache_[std::move(k)] = ColumnValue(stmt, 1);
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) {
    LogFailure("reading the prefs table");
    return false;
  }
  return true;
}

bool SqlitePreferenceStore::Prepare() {
  if (sqlite3_prepare_v3(db_, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", -1, SQLITE_PREPARE_PERSISTENT,
                         &put_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v3(db_, "DELETE FROM prefs", -1, SQLITE_PREPARE_PERSISTENT, &deleteAll_, nullptr) != SQLITE_OK) {
    LogFailure("preparing the statements");
    return false;
  }
  return true;
}

const PreferenceValue* SqlitePreferenceStore::Find(std::string_view key) const {
  auto it = cache_.find(key);
  return it == cache_.end() ? nullptr : &it->second;
}

void SqlitePreferenceStore::Put(std::string_view key, PreferenceValue value) {
  int rc = sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (rc == SQLITE_OK) rc = BindValue(put_, 2, value);
  if (rc == SQLITE_OK) rc = sqlite3_step(put_);
  sqlite3_reset(put_);
  sqlite3_clear_bindings(put_);
  if (rc != SQLITE_DONE)
    LogFailure("saving \"" + std::string(key) + "\" (the value holds for this run only)");
  // The copy follows the set either way, so the rest of this run sees one value.
  auto it = cache_.find(key);
  if (it == cache_.end())
    cache_.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
}

void SqlitePreferenceStore::DeleteAll() {
  int rc = sqlite3_step(deleteAll_);
  sqlite3_reset(deleteAll_);
  if (rc != SQLITE_DONE) LogFailure("deleting every key");
  cache_.clear();
}

}  // namespace Engine::Platform
