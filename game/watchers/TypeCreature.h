#pragma once
// TypeCreature: the kind of a watcher.
//   People  a guard
//   Dog     a guard dog
//   Camera  a security camera
#include <cstdint>

#include "engine/core/Reflection.h"

namespace Game::Watchers {

enum class TypeCreature : int32_t { People = 0, Dog = 1, Camera = 2 };

}  // namespace Game::Watchers

MH_ENUM(Game::Watchers::TypeCreature, {"People", 0}, {"Dog", 1}, {"Camera", 2})
