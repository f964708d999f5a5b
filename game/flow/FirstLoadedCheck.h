#pragma once
#include <cstdint>

#include "engine/core/Reflection.h"

namespace Game::LifeCycle {

// Where the first-launch flag of the loaded event comes from.
enum class FirstLoadedCheck : int32_t { FromMechanic = 0, FromLifeCycle = 1 };

}  // namespace Game::LifeCycle

MH_ENUM(Game::LifeCycle::FirstLoadedCheck, {"FromMechanic", 0}, {"FromLifeCycle", 1})
