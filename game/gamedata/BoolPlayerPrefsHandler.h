#pragma once
// A bool kept as the store integer 1 (true) or 0 (false). Only a stored 1
// reads true: any other stored integer reads false, whatever the default.
#include <cstdint>
#include <string>

#include "game/gamedata/BaseGenericPlayerPrefsHandler.h"

namespace Orlix::GameData::PPSave {

class BoolPlayerPrefsHandler final : public BaseGenericPlayerPrefsHandler<bool> {
 public:
  BoolPlayerPrefsHandler(std::string playerPrefName, bool defaultValue);

 protected:
  bool GetValue() override;
  SetResult SetValue(bool newValue) override;
};

}  // namespace Orlix::GameData::PPSave
