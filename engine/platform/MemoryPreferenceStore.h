#pragma once
// MemoryPreferenceStore: a preference store that lives in memory only, for
// unit tests (and as the fallback when prefs.db cannot be opened).
#include "engine/platform/PreferenceStore.h"

namespace Engine::Platform {

class MemoryPreferenceStore final : public PreferenceStore {
 public:
  void DeleteAll() override { values_.clear(); }
  size_t Count() const { return values_.size(); }

 protected:
  const PreferenceValue* Find(std::string_view key) const override;
  SetResult Put(std::string_view key, PreferenceValue value) override;

 private:
  PreferenceMap values_;
};

}  // namespace Engine::Platform
