/*
 * An integer preference whose overrides fetch and store the value under the handler's key, with
 * the default supplied to the read.
 */
#pragma once
#include <cstdint>
#include <string>

#include "game/gamedata/BaseGenericPlayerPrefsHandler.h"

namespace Orlix::GameData::PPSave {

class IntPlayerPrefsHandler final : public BaseGenericPlayerPrefsHandler<int32_t> {
 public:
  IntPlayerPrefsHandler(std::string playerPrefName, int32_t defaultValue);

 protected:
  int32_t GetValue() override;
  SetResult SetValue(int32_t newValue) override;
};

}  // namespace Orlix::GameData::PPSave
