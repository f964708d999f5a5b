/*
 * Turns the typed reads and sets into the virtual calls Find and Put, and counts nested batches.
 * Set hands each accepted value to Put at once, but reports Batched in place of Put's result while
 * a batch is open. The outermost EndBatch then calls CommitBatch and passes its result to the
 * calls queued by AfterBatch.
 */
#include "engine/platform/PreferenceStore.h"

#include <cassert>
#include <cmath>

#include "engine/core/Log.h"

namespace Engine::Platform {

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
  const PreferenceValue* v = Find(key);
  const int32_t* i = v ? std::get_if<int32_t>(v) : nullptr;
  return i ? *i : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  const PreferenceValue* v = Find(key);
  // get_if gives null for another kind, so a key holding the int 3 reads as the default here, not
  // as 3.0.
  const float* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const PreferenceValue* v = Find(key);
  const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : std::string(defaultValue);
}

PreferenceStore::SetResult PreferenceStore::Set(std::string_view key, PreferenceValue value) {
  const SetResult result = Put(key, std::move(value));
  return InBatch() ? SetResult::Batched : result;
}

PreferenceStore::SetResult PreferenceStore::EndBatch() {
  assert(batchDepth_ > 0 && "EndBatch without BeginBatch");
  // With asserts compiled out, an unmatched call must not take the depth to -1: the next
  // BeginBatch would only bring it back to 0 and open no batch.
  if (batchDepth_ == 0) return SetResult::Saved;
  if (--batchDepth_ > 0) return SetResult::Batched;
  const SetResult result = CommitBatch();
  // The calls may open a batch of their own: take the list first.
  std::vector<std::function<void(SetResult)>> then = std::move(afterBatch_);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly.
  afterBatch_.clear();
  for (auto& call : then) call(result);
  return result;
}

void PreferenceStore::AfterBatch(std::function<void(SetResult)> then) {
  if (!InBatch()) {
    then(SetResult::Saved);
    return;
  }
  afterBatch_.push_back(std::move(then));
}

PreferenceStore::SetResult PreferenceStore::SetInt(std::string_view key, int32_t value) { return Set(key, value); }

PreferenceStore::SetResult PreferenceStore::SetFloat(std::string_view key, float value) {
  // SQLite turns NaN into NULL; refusing it here keeps both stores alike and
  // the stored value intact.
  if (std::isnan(value)) {
    Log::Error("preferences: cannot store NaN under \"" + std::string(key) + "\"; the key keeps its value");
    return SetResult::Refused;
  }
  return Set(key, value);
}

PreferenceStore::SetResult PreferenceStore::SetString(std::string_view key, std::string_view value) {
  return Set(key, std::string(value));
}

}  // namespace Engine::Platform
