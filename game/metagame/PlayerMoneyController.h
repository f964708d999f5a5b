#pragma once
// PlayerMoneyController: the coin balance. Being written next.
#include "engine/core/Component.h"

namespace Game::MetaGame {

class PlayerMoneyController : public Engine::Component {};

}  // namespace Game::MetaGame
