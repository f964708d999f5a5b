#pragma once
// What a data folder holds, read the way a developer would check it by hand:
// prefs.db through SQLite read-only (its integrity check and the progress
// keys) and SettingData.dat through the settings reader.
#include <sqlite3.h>

#include <optional>
#include <string>

#include "engine/platform/SafeFile.h"
#include "engine/serial/NrbfReader.h"
#include "game/gamedata/SettingData.h"

namespace TestSupport {

struct SavedProgress {
  bool opened = false;
  std::string integrity;  // "ok" when PRAGMA integrity_check finds nothing wrong
  std::optional<int> levelNumber;
  std::optional<int> money;
  // The main levels' position: the group, and the level in it.
  std::optional<int> levelGroup;
  std::optional<int> levelInGroup;
};

inline std::optional<int> StoredInt(sqlite3* db, const char* key) {
  sqlite3_stmt* stmt = nullptr;
  std::optional<int> value;
  if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
    if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_type(stmt, 0) == SQLITE_INTEGER)
      value = sqlite3_column_int(stmt, 0);
  }
  sqlite3_finalize(stmt);
  return value;
}

inline SavedProgress ReadSavedProgress(const std::string& folder) {
  SavedProgress out;
  sqlite3* db = nullptr;
  const std::string uri = "file:" + folder + "/prefs.db?mode=ro";
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
    out.opened = true;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK) {
      while (sqlite3_step(stmt) == SQLITE_ROW) {
        if (!out.integrity.empty()) out.integrity += "; ";
        out.integrity += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      }
    } else {
      out.integrity = sqlite3_errmsg(db);
    }
    sqlite3_finalize(stmt);
    out.levelNumber = StoredInt(db, "LevelNumber");
    out.money = StoredInt(db, "PlayerMoneyCount");
    out.levelGroup = StoredInt(db, "LevelGroupNumber");
    out.levelInGroup = StoredInt(db, "LevelPrefabNumber");
  }
  sqlite3_close_v2(db);
  return out;
}

// Empty when the folder's settings file reads as settings; else what is wrong.
inline std::string SettingsProblem(const std::string& folder) {
  using Engine::Platform::SafeFile;
  SafeFile::ReadResult read = SafeFile::Read(folder + "/SettingData.dat", 64 * 1024);
  if (read.status != SafeFile::ReadStatus::Ok) return read.status == SafeFile::ReadStatus::Missing ? "missing" : read.error;
  const auto& schema = Orlix::GameData::Loader::SettingData::Schema();
  Engine::Serial::NrbfReadResult decoded = Engine::Serial::NrbfReader::Read(read.bytes, {&schema, 1});
  return decoded.object ? "" : decoded.error;
}

}  // namespace TestSupport
