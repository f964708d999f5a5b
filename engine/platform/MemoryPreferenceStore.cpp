/*
 * Keeps the values in one ordered map that the base class's typed calls reach through Find and
 * Put.
 */
#include "engine/platform/MemoryPreferenceStore.h"

namespace Engine::Platform {

const PreferenceValue* MemoryPreferenceStore::Find(std::string_view key) const {
  // The map's transparent comparator takes the view without building a string.
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

PreferenceStore::SetResult MemoryPreferenceStore::Put(std::string_view key, PreferenceValue value) {
  auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
  return SetResult::Saved;
}

}  // namespace Engine::Platform
