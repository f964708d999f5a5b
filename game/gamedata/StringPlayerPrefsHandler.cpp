/*
 * Reads and writes a text preference as a store string under the handler's key, with the default
 * supplied to the read.
 */
#include "game/gamedata/StringPlayerPrefsHandler.h"

namespace Orlix::GameData::PPSave {

StringPlayerPrefsHandler::StringPlayerPrefsHandler(std::string playerPrefName, std::string defaultValue)
    : BaseGenericPlayerPrefsHandler(std::move(playerPrefName), std::move(defaultValue)) {
  // Left to this body, since GetValue needs the key and default that the base constructor sets.
  LoadValue();
}

std::string StringPlayerPrefsHandler::GetValue() {
  return Engine::Platform::Preferences::GetString(PlayerPrefName(), _defaultValue);
}

StringPlayerPrefsHandler::SetResult StringPlayerPrefsHandler::SetValue(std::string newValue) {
  return Engine::Platform::Preferences::SetString(PlayerPrefName(), newValue);
}

}  // namespace Orlix::GameData::PPSave
