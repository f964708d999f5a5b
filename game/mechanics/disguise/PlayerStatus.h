#pragma once
// PlayerStatus: how visible the thief is to a watcher, given by its current
// form (human form or a disguise).
//   Visible        seen as the thief: a watcher that sees it raises the alarm at once
//   Controversial  suspicious: a watcher that sees it checks for a while first
//   Invisible      not noticed: a watcher that sees it goes on searching
// The values and their order are shared with the watchers' search.
#include <cstdint>

#include "engine/core/Reflection.h"

namespace Game::Disguise {

enum class PlayerStatus : int32_t { Visible = 0, Controversial = 1, Invisible = 2 };

}  // namespace Game::Disguise

MH_ENUM(Game::Disguise::PlayerStatus, {"Visible", 0}, {"Controversial", 1}, {"Invisible", 2})
