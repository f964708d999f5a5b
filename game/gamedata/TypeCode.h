#pragma once
// The store type a preference-backed value maps to.
#include <cstdint>

namespace Orlix::GameData::PPSave {

enum class TypeCode : int32_t {
  NotRegister = -1,
  Int = 0,
  Float = 1,
  String = 2,
  Bool = 3,
};

}  // namespace Orlix::GameData::PPSave
