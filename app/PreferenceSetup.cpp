#include "app/PreferenceSetup.h"

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SqlitePreferenceStore.h"

namespace App {
namespace {

namespace Platform = Engine::Platform;

std::string StorePath() { return Platform::DataFolder::File("prefs.db"); }

bool UsingFile() { return dynamic_cast<Platform::SqlitePreferenceStore*>(Platform::Preferences::Installed()) != nullptr; }

}  // namespace

bool InstallPreferenceStore() {
  if (auto store = Platform::SqlitePreferenceStore::Open(StorePath())) {
    Platform::Preferences::Use(std::move(store));
    return true;
  }
  Engine::Log::Error("progress will not be saved this run: \"" + StorePath() +
                     "\" is unusable. Move it away, or start with --reset-progress to replace it.");
  Platform::Preferences::Use(std::make_shared<Platform::MemoryPreferenceStore>());
  return false;
}

bool ClearPreferenceStore() {
  if (UsingFile()) {
    Platform::Preferences::DeleteAll();
    return true;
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
