#pragma once
// Side: which way sideways movement is blocked (GlidePathMoveModule::BlockMove).
#include <cstdint>

#include "engine/core/Reflection.h"

namespace Game::Player::Module {

enum class Side : int32_t { Left = -1, None = 0, Right = 1, Both = 2 };

}  // namespace Game::Player::Module

MH_ENUM(Game::Player::Module::Side, {"Left", -1}, {"None", 0}, {"Right", 1}, {"Both", 2})
