/*
 * A text preference that takes its key and default by value, so the constructor can move both into
 * the base class.
 */
#pragma once
#include <cstdint>
#include <string>

#include "game/gamedata/BaseGenericPlayerPrefsHandler.h"

namespace Orlix::GameData::PPSave {

class StringPlayerPrefsHandler final : public BaseGenericPlayerPrefsHandler<std::string> {
 public:
  StringPlayerPrefsHandler(std::string playerPrefName, std::string defaultValue);

 protected:
  std::string GetValue() override;
  SetResult SetValue(std::string newValue) override;
};

}  // namespace Orlix::GameData::PPSave
