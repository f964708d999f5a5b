#pragma once
// LevelStatus: the state an icon of the level strip shows.
#include <cstdint>

#include "engine/core/Reflection.h"

namespace Game::UI::UIElements::Progress {

enum class LevelStatus : int32_t { None = 0, Current = 1, Success = 2 };

}  // namespace Game::UI::UIElements::Progress

MH_ENUM(Game::UI::UIElements::Progress::LevelStatus, {"None", 0}, {"Current", 1}, {"Success", 2})
