#pragma once
// Preferences: the preference store in use by this process, and the calls the
// game makes on it. The store is a process-level setting, not per-runtime: it
// outlives runtimes, so a test can "restart" the game by building a new
// Engine::Runtime over the same store.
//
// The app installs the SQLite store in the data folder at start-up; tests
// install a MemoryPreferenceStore (or an SqlitePreferenceStore on a temp
// folder). Before a store is installed every call logs an error that says so,
// reads give their defaults and sets are dropped: nothing crashes.
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/PreferenceStore.h"

namespace Engine::Platform {

class Preferences {
 public:
  // Installs `store` for the rest of the process (null uninstalls). The
  // previous store is released; the SQLite store closes its file when the
  // last reference goes.
  static void Use(std::shared_ptr<PreferenceStore> store);
  // The store in use, or null.
  static PreferenceStore* Installed();

  static bool HasKey(std::string_view key);
  static int32_t GetInt(std::string_view key, int32_t defaultValue);
  static float GetFloat(std::string_view key, float defaultValue);
  static std::string GetString(std::string_view key, std::string_view defaultValue);
  // NotSaved when no store is installed (the write is dropped).
  static PreferenceStore::SetResult SetInt(std::string_view key, int32_t value);
  static PreferenceStore::SetResult SetFloat(std::string_view key, float value);
  static PreferenceStore::SetResult SetString(std::string_view key, std::string_view value);
  static void DeleteAll();
  // PreferenceStore::Flush of the store in use; true when none is installed.
  static bool Flush();
};

// The sets made while it lives form one batch on the store installed when it
// was made (PreferenceStore.h): they land together or not at all. With no
// store installed it does nothing.
class PreferenceBatch {
 public:
  PreferenceBatch();
  ~PreferenceBatch() { End(); }
  PreferenceBatch(const PreferenceBatch&) = delete;
  PreferenceBatch& operator=(const PreferenceBatch&) = delete;
  // Ends the batch now (the destructor then does nothing): Saved or NotSaved
  // for its sets, Batched when it sat inside another batch, NotSaved with no
  // store.
  PreferenceStore::SetResult End();

 private:
  std::shared_ptr<PreferenceStore> store_;
};

// Installs a store for the length of a scope and puts the previous one back
// (tests).
class ScopedPreferences {
 public:
  explicit ScopedPreferences(std::shared_ptr<PreferenceStore> store);
  ~ScopedPreferences();
  ScopedPreferences(const ScopedPreferences&) = delete;
  ScopedPreferences& operator=(const ScopedPreferences&) = delete;

 private:
  std::shared_ptr<PreferenceStore> previous_;
};

}  // namespace Engine::Platform
