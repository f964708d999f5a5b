#pragma once
#include <cstdint>

#include "engine/core/Reflection.h"

namespace Game::TapticControl {

// The haptic pulse a gameplay moment fires. Values outside the list mean no pulse.
enum class TapticMode : int32_t {
  None = 0,
  Warning = 1,
  Failure = 2,
  Success = 3,
  Light = 4,
  Medium = 5,
  Heavy = 6,
  Default = 7,
  Vibrate = 8,
  Selection = 9,
};

// "None", "Warning", ...; the number in decimal for a value outside the list.
std::string TapticModeName(TapticMode mode);

}  // namespace Game::TapticControl

MH_ENUM(Game::TapticControl::TapticMode, {"None", 0}, {"Warning", 1}, {"Failure", 2}, {"Success", 3}, {"Light", 4},
        {"Medium", 5}, {"Heavy", 6}, {"Default", 7}, {"Vibrate", 8}, {"Selection", 9})
