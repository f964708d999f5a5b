#pragma once
// SettingData: the player's settings, kept in "SettingData.dat" in the data
// folder. A new object has music off and haptics on.
#include <string_view>

#include "game/gamedata/BaseGameData.h"

namespace Orlix::GameData::Loader {

class SettingData : public BaseGameData {
 public:
  static constexpr std::string_view TypeName = "SettingData";
  // Class "Orlix.GameData.Loader.SettingData" with the Boolean members
  // "EnableAudio" and "EnableTaptic", in that order.
  static const Engine::Serial::NrbfClassSchema& Schema();

  bool EnableAudio = false;
  bool EnableTaptic = true;

  const Engine::Serial::NrbfClassSchema& NrbfSchema() const override { return Schema(); }
  std::vector<Engine::Serial::NrbfValue> ToNrbf() const override;
  void FromNrbf(const Engine::Serial::NrbfObject& object) override;
};

}  // namespace Orlix::GameData::Loader
