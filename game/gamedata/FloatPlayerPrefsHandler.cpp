/*
 * Reads and writes a float preference directly as the store's float type, with no conversion in
 * between.
 */
#include "game/gamedata/FloatPlayerPrefsHandler.h"

namespace Orlix::GameData::PPSave {

FloatPlayerPrefsHandler::FloatPlayerPrefsHandler(std::string playerPrefName, float defaultValue)
    : BaseGenericPlayerPrefsHandler(std::move(playerPrefName), defaultValue) {
  // Called from this constructor's body because virtual calls made during the base constructor
  // would not reach the overrides below.
  LoadValue();
}

float FloatPlayerPrefsHandler::GetValue() { return Engine::Platform::Preferences::GetFloat(PlayerPrefName(), _defaultValue); }

FloatPlayerPrefsHandler::SetResult FloatPlayerPrefsHandler::SetValue(float newValue) {
  return Engine::Platform::Preferences::SetFloat(PlayerPrefName(), newValue);
}

}  // namespace Orlix::GameData::PPSave
