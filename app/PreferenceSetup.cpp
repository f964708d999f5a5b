#include "app/PreferenceSetup.h"

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <variant>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SqlitePreferenceStore.h"

namespace App {
namespace {

namespace Platform = Engine::Platform;

std::string StorePath() { return Platform::DataFolder::File("prefs.db"); }

// Moves a damaged store (with its WAL files, which belong to it) aside to
// prefs.db.bad, replacing an older one, so a new store can start in its place
// and the old one stays for a developer to look at.
bool KeepDamagedStore() {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const std::string from = StorePath() + suffix;
    const std::string to = StorePath() + ".bad" + suffix;
    std::error_code ec;
    std::filesystem::remove(to, ec);
    if (!std::filesystem::exists(from, ec)) continue;
    std::filesystem::rename(from, to, ec);
    if (ec) {
      Engine::Log::Error("cannot keep \"" + from + "\" as \"" + to + "\": " + ec.message());
      return false;
    }
  }
  return true;
}

// Writes the rows still read from a damaged store into its replacement.
void CarryOver(Platform::PreferenceStore& store, const Platform::PreferenceMap& rows) {
  size_t count = 0;
  for (const auto& [key, value] : rows) {
    if (const auto* i = std::get_if<int32_t>(&value))
      store.SetInt(key, *i);
    else if (const auto* f = std::get_if<float>(&value))
      store.SetFloat(key, *f);
    else if (const auto* text = std::get_if<std::string>(&value))
      store.SetString(key, *text);
    else
      continue;
    ++count;
  }
  Engine::Log::Info("preferences: " + std::to_string(count) + (count == 1 ? " value" : " values") +
                    " still read from the damaged store are carried over to the new one");
}

bool UsingFile() { return dynamic_cast<Platform::SqlitePreferenceStore*>(Platform::Preferences::Installed()) != nullptr; }

}  // namespace

bool InstallPreferenceStore() {
  using Problem = Platform::SqlitePreferenceStore::Problem;
  Platform::SqlitePreferenceStore::OpenReport report;
  auto store = Platform::SqlitePreferenceStore::Open(StorePath(), &report);
  if (!store && report.problem == Problem::Corrupt && KeepDamagedStore()) {
    // The rows that still read are carried over; what is played from now on is saved.
    Engine::Log::Error("preferences: \"" + StorePath() + "\" is damaged (" + report.reason + "); it is kept as \"" +
                       StorePath() + ".bad\" and a new store starts, so progress from here on is saved");
    Platform::PreferenceMap salvaged = std::move(report.salvaged);
    store = Platform::SqlitePreferenceStore::Open(StorePath(), &report);
    if (store && !salvaged.empty()) CarryOver(*store, salvaged);
  }
  if (store && !store->IsReadOnly()) {
    Platform::Preferences::Use(std::move(store));
    return true;
  }
  if (store) {
    // The saved progress loads and plays; only saving is out of reach.
    Engine::Log::Error("progress cannot be saved for now: " + report.reason + " (\"" + StorePath() +
                       "\"); the saved progress is loaded and plays as usual, and what changes is saved once the "
                       "disk lets the game write");
    Platform::Preferences::Use(std::move(store));
    return true;
  }
  std::string why;
  switch (report.problem) {
    case Problem::Storage:
      // Nothing is wrong with the file: a reset would not help.
      why = report.reason + " and \"" + StorePath() + "\" cannot be read either; free some space or make the data "
                            "folder writable";
      break;
    case Problem::NotAFile: why = report.reason + "; move it away"; break;
    case Problem::Newer: why = "\"" + StorePath() + "\" comes from a newer build of the game; update the game"; break;
    case Problem::Corrupt:
    case Problem::None:
      why = "\"" + StorePath() + "\" is unusable. Move it away, or start with --reset-progress to replace it";
      break;
  }
  Engine::Log::Error("progress will not be saved this run: " + why + ".");
  Platform::Preferences::Use(std::make_shared<Platform::MemoryPreferenceStore>());
  return false;
}

bool ClearPreferenceStore() {
  if (UsingFile()) {
    Platform::Preferences::DeleteAll();
    // A read-only store clears its keys for this run only.
    return !static_cast<Platform::SqlitePreferenceStore*>(Platform::Preferences::Installed())->IsReadOnly();
  }
  // The player asked to start over: an unusable file goes, WAL files with it.
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::error_code ec;
    std::filesystem::remove(StorePath() + suffix, ec);
    if (ec) {
      Engine::Log::Error("cannot delete \"" + StorePath() + suffix + "\": " + ec.message());
      return false;
    }
  }
  return InstallPreferenceStore();
}

}  // namespace App
