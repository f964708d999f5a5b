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
// Batches: the sets made between BeginBatch and the matching EndBatch land
// together or not at all, so a crash never keeps some of them without the
// others (a level's position and the level number, on a win). Inside a
// batch a set reads back at once and returns Batched; the outermost EndBatch
// writes them in one transaction and says what became of the lot, as a
// single set would (NotSaved: they hold for the run and are saved together
// once the disk lets them). Batches nest; only the outermost one writes.
//
// Main thread only; no locking.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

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
    Batched,   // set inside a batch: it reads back now and is written with
               // the rest of the batch when the batch ends (EndBatch's result)
  };

  // A set is complete when it returns: when Saved, the value survives a
  // crash of the application from then on (where the implementation persists
  // at all).
  SetResult SetInt(std::string_view key, int32_t value);
  // NaN cannot be stored: it is refused with a logged error, the key keeps
  // what it held.
  SetResult SetFloat(std::string_view key, float value);
  SetResult SetString(std::string_view key, std::string_view value);

  void BeginBatch() { ++batchDepth_; }
  // Ends the innermost batch. The outermost writes the batch's sets and
  // returns Saved or NotSaved for all of them (then runs the AfterBatch
  // calls); an inner one returns Batched.
  SetResult EndBatch();
  bool InBatch() const { return batchDepth_ > 0; }
  // Calls `then` with the outermost EndBatch's result; outside a batch, at
  // once with Saved (what the sets before it got is theirs to say).
  void AfterBatch(std::function<void(SetResult)> then);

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
  // Inside a batch the value is kept for CommitBatch (the result is then
  // reported as Batched).
  virtual SetResult Put(std::string_view key, PreferenceValue value) = 0;
  // Writes every value set during the batch that just ended, all or none.
  // Stores that keep nothing have nothing to write.
  virtual SetResult CommitBatch() { return SetResult::Saved; }

 private:
  SetResult Set(std::string_view key, PreferenceValue value);

  int batchDepth_ = 0;
  std::vector<std::function<void(SetResult)>> afterBatch_;
};

// The key -> value map both implementations keep (the SQLite store as its
// read cache).
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

}  // namespace Engine::Platform
