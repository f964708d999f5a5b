#include "game/gamedata/SettingData.h"

#include <cassert>

namespace Orlix::GameData::Loader {

using Engine::Serial::NrbfPrimitive;

const Engine::Serial::NrbfClassSchema& SettingData::Schema() {
  static const Engine::Serial::NrbfClassSchema schema{
      "Orlix.GameData.Loader.SettingData",
      {{"EnableAudio", NrbfPrimitive::Boolean}, {"EnableTaptic", NrbfPrimitive::Boolean}}};
  return schema;
}

std::vector<Engine::Serial::NrbfValue> SettingData::ToNrbf() const { return {EnableAudio, EnableTaptic}; }

void SettingData::FromNrbf(const Engine::Serial::NrbfObject& object) {
  // The reader has matched the object against Schema(), so the shape is known.
  assert(object.values.size() == 2);
  EnableAudio = std::get<bool>(object.values[0]);
  EnableTaptic = std::get<bool>(object.values[1]);
}

}  // namespace Orlix::GameData::Loader
