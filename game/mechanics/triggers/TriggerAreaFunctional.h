#pragma once
// TriggerAreaFunctional: what a module of a trigger area does, one bit each.
// An area's mask of these picks which of its modules take part.
#include <cstdint>

#include "engine/core/Reflection.h"

namespace Game::TriggerArea::Modules {

enum class TriggerAreaFunctional : int32_t {
  None = 0,
  PlayParticles = 1,
  SetPlayerFinishState = 2,
  AcceleratePlayer = 4,
  ChangeCamera = 8,
  EnableGameObjects = 16,
  All = -1,
};

constexpr TriggerAreaFunctional operator|(TriggerAreaFunctional a, TriggerAreaFunctional b) {
  return static_cast<TriggerAreaFunctional>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr TriggerAreaFunctional operator&(TriggerAreaFunctional a, TriggerAreaFunctional b) {
  return static_cast<TriggerAreaFunctional>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}

}  // namespace Game::TriggerArea::Modules

MH_FLAGS_ENUM(Game::TriggerArea::Modules::TriggerAreaFunctional, {"None", 0}, {"PlayParticles", 1},
              {"SetPlayerFinishState", 2}, {"AcceleratePlayer", 4}, {"ChangeCamera", 8}, {"EnableGameObjects", 16},
              {"All", -1})
