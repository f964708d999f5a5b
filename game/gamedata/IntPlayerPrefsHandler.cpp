/*
 * Reads and writes an int32_t preference as a store integer, handing the value over unchanged.
 */
#include "game/gamedata/IntPlayerPrefsHandler.h"

namespace Orlix::GameData::PPSave {

IntPlayerPrefsHandler::IntPlayerPrefsHandler(std::string playerPrefName, int32_t defaultValue)
    : BaseGenericPlayerPrefsHandler(std::move(playerPrefName), defaultValue) {
  // Runs once the base has its key and default, both of which GetValue passes to the store.
  LoadValue();
}

int32_t IntPlayerPrefsHandler::GetValue() { return Engine::Platform::Preferences::GetInt(PlayerPrefName(), _defaultValue); }

IntPlayerPrefsHandler::SetResult IntPlayerPrefsHandler::SetValue(int32_t newValue) {
  return Engine::Platform::Preferences::SetInt(PlayerPrefName(), newValue);
}

}  // namespace Orlix::GameData::PPSave
