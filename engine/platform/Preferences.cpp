/*
 * Holds the process's one store in a shared pointer and forwards the static calls to it. Keyed
 * calls and DeleteAll go through StoreFor, which logs when the pointer is null; Installed and
 * Flush look at the pointer without logging. PreferenceBatch and ScopedPreferences hold references
 * of their own, so a store they keep outlives a swap made by Use.
 */
#include "engine/platform/Preferences.h"

#include "engine/core/Log.h"

namespace Engine::Platform {
namespace {

// The local static is built on the first call, so use from another file's static initialiser is
// fine too. Returning a reference lets Use replace the pointer itself.
std::shared_ptr<PreferenceStore>& installed() {
  static std::shared_ptr<PreferenceStore> store;
  return store;
}

// Null after logging when nothing is installed: a call this early is a
// start-up order mistake, and the message says how to fix it.
PreferenceStore* StoreFor(const char* operation, std::string_view key) {
  PreferenceStore* store = installed().get();
  if (!store)
    Log::Error(std::string("preferences: ") + operation + " \"" + std::string(key) +
               "\" before a preference store is installed; call Engine::Platform::Preferences::Use at start-up. "
               "Reads give the default, writes are dropped.");
  return store;
}

}  // namespace

void Preferences::Use(std::shared_ptr<PreferenceStore> store) { installed() = std::move(store); }

PreferenceStore* Preferences::Installed() { return installed().get(); }

bool Preferences::HasKey(std::string_view key) {
  PreferenceStore* s = StoreFor("has-key", key);
  return s && s->HasKey(key);
}

int32_t Preferences::GetInt(std::string_view key, int32_t defaultValue) {
  PreferenceStore* s = StoreFor("read of", key);
  return s ? s->GetInt(key, defaultValue) : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
  PreferenceStore* s = StoreFor("read of", key);
  return s ? s->GetFloat(key, defaultValue) : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
  PreferenceStore* s = StoreFor("read of", key);
  return s ? s->GetString(key, defaultValue) : std::string(defaultValue);
}

PreferenceStore::SetResult Preferences::SetInt(std::string_view key, int32_t value) {
  PreferenceStore* s = StoreFor("write of", key);
  return s ? s->SetInt(key, value) : PreferenceStore::SetResult::NotSaved;
}

PreferenceStore::SetResult Preferences::SetFloat(std::string_view key, float value) {
  PreferenceStore* s = StoreFor("write of", key);
  return s ? s->SetFloat(key, value) : PreferenceStore::SetResult::NotSaved;
}

PreferenceStore::SetResult Preferences::SetString(std::string_view key, std::string_view value) {
  PreferenceStore* s = StoreFor("write of", key);
  return s ? s->SetString(key, value) : PreferenceStore::SetResult::NotSaved;
}

void Preferences::DeleteAll() {
  // The "*" only fills the key's place in the log message.
  if (PreferenceStore* s = StoreFor("delete-all of", "*")) s->DeleteAll();
}

bool Preferences::Flush() {
  PreferenceStore* s = installed().get();
  return !s || s->Flush();
}

// Holding the store itself makes End close the batch on the store where it was opened, even if Use
// installs another in between.
PreferenceBatch::PreferenceBatch() : store_(installed()) {
  if (store_) store_->BeginBatch();
}

PreferenceStore::SetResult PreferenceBatch::End() {
  if (!store_) return PreferenceStore::SetResult::NotSaved;
  // Moving the pointer out makes a second End, such as the destructor's, stop at the null check,
  // so the depth drops once. The local reference keeps the store alive while EndBatch runs its
  // queued calls.
  std::shared_ptr<PreferenceStore> store = std::move(store_);
  return store->EndBatch();
}

// The old pointer is copied before Use overwrites it. Nested scopes must end in reverse order to
// restore the right store.
ScopedPreferences::ScopedPreferences(std::shared_ptr<PreferenceStore> store) : previous_(installed()) {
  Preferences::Use(std::move(store));
}

ScopedPreferences::~ScopedPreferences() { Preferences::Use(std::move(previous_)); }

}  // namespace Engine::Platform
