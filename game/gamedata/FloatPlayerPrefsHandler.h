/*
 * A float preference whose two overrides fetch and store the value under the handler's key; the
 * class cannot be derived from further.
 */
#pragma once
#include <cstdint>
#include <string>

#include "game/gamedata/BaseGenericPlayerPrefsHandler.h"

namespace Orlix::GameData::PPSave {

class FloatPlayerPrefsHandler final : public BaseGenericPlayerPrefsHandler<float> {
 public:
  FloatPlayerPrefsHandler(std::string playerPrefName, float defaultValue);

 protected:
  float GetValue() override;
  SetResult SetValue(float newValue) override;
};

}  // namespace Orlix::GameData::PPSave
