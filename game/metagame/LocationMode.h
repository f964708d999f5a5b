#pragma once
// LocationMode: where a payment's coins start.
//   UI    interface coins, spawned on the canvas at the start transform's position
//   World world coins, spawned in the scene under the start transform
#include <cstdint>

#include "engine/core/Reflection.h"

namespace Game::Metagame::Modules {

enum class LocationMode : int32_t { UI = 0, World = 1 };

}  // namespace Game::Metagame::Modules

MH_ENUM(Game::Metagame::Modules::LocationMode, {"UI", 0}, {"World", 1})
