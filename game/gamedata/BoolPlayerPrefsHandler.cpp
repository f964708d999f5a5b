/*
 * Stores a bool preference as an integer under the handler's key, turning it into 1 or 0 on write
 * and back on read.
 */
#include "game/gamedata/BoolPlayerPrefsHandler.h"

namespace Orlix::GameData::PPSave {

BoolPlayerPrefsHandler::BoolPlayerPrefsHandler(std::string playerPrefName, bool defaultValue)
    : BaseGenericPlayerPrefsHandler(std::move(playerPrefName), defaultValue) {
  LoadValue();
}

bool BoolPlayerPrefsHandler::GetValue() {
  // The default goes in as 1 or 0 so that the same comparison decodes it: true is passed as 1 and
  // reads true.
  return Engine::Platform::Preferences::GetInt(PlayerPrefName(), _defaultValue ? 1 : 0) == 1;
}

BoolPlayerPrefsHandler::SetResult BoolPlayerPrefsHandler::SetValue(bool newValue) {
  return Engine::Platform::Preferences::SetInt(PlayerPrefName(), newValue ? 1 : 0);
}

}  // namespace Orlix::GameData::PPSave
