#pragma once
// PreferenceStore: the platform's key-value store for progress. Each key holds
// one value of one kind: a 32-bit int, a 32-bit float or a string. Setting a
// key replaces its value and its kind. Reading with a kind other than the
// stored one gives the default (the key still counts as present).
//
// Implementations: SqlitePreferenceStore (the data folder's prefs.db) and
// MemoryPreferenceStore (tests). Game code reaches the store in use through
// Preferences, never through an implementation.
//
// Main thread only; no locking.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Engine::Platform {

// A stored value. monostate: present, but of a kind this build cannot read
// (a hand-edited file); every typed read gives its default.
using PreferenceValue = std::variant<std::monostate, int32_t, float, std::string>;

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  bool HasKey(std::string_view key) const { return Find(key) != nullptr; }
  int32_t GetInt(std::string_view key, int32_t defaultValue) const;
  float GetFloat(std::string_view key, float defaultValue) const;
  std::string GetString(std::string_view key, std::string_view defaultValue) const;

  // What became of a set.
  enum class SetResult : int32_t {
    Saved,     // stored: it survives a crash of the application from now on
    NotSaved,  // the store could not write it (full disk, read-only store):
               // the value holds for this run only; the store logged why
    Refused,   // not a storable value (NaN): the key keeps what it held
  };

  // A set is complete when it returns: when Saved, the value survives a
  // crash of the application from then on (where the implementation persists
  // at all).
  SetResult SetInt(std::string_view key, int32_t value);
  // NaN cannot be stored: it is refused with a logged error, the key keeps
  // what it held.
  SetResult SetFloat(std::string_view key, float value);
  SetResult SetString(std::string_view key, std::string_view value);

  // Removes every key (--reset-progress).
  virtual void DeleteAll() = 0;

  // Makes every set so far survive a power cut too, not only a crash of the
  // application (the app going to the background on a phone, where it may be
  // stopped without another word). False, logged, when it could not; the
  // values stay saved as before. Stores that keep nothing do nothing.
  virtual bool Flush() { return true; }

 protected:
  // The stored value, or null when the key is absent. Valid until the next set.
  virtual const PreferenceValue* Find(std::string_view key) const = 0;
  // Saved, or NotSaved after logging why (the value is kept for the run).
  virtual SetResult Put(std::string_view key, PreferenceValue value) = 0;
};

// The key -> value map both implementations keep (the SQLite store as its
// read cache).
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

}  // namespace Engine::Platform
