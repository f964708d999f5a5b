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
  // The reader has matched the object against Schema(): one slot per member,
  // each empty or of the member's type. An empty one keeps this object's value.
  assert(object.values.size() == 2);
  if (object.values[0]) EnableAudio = std::get<bool>(*object.values[0]);
  if (object.values[1]) EnableTaptic = std::get<bool>(*object.values[1]);
}

}  // namespace Orlix::GameData::Loader
