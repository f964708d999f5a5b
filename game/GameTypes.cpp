#include "game/GameTypes.h"

#include "engine/core/Component.h"
#include "game/gamedata/DataLoader.h"

namespace Game {

void RegisterGameTypes() {
  // Each subsystem adds its components here as it arrives.
  Engine::RegisterType<Orlix::GameData::Loader::DataLoader>("DataLoader");
}

}  // namespace Game
