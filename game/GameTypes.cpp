#include "game/GameTypes.h"

#include "engine/core/Component.h"
#include "game/analytics/Analytics.h"
#include "game/gamedata/DataLoader.h"

namespace Game {

void RegisterGameTypes() {
  // Each subsystem adds its components here as it arrives.
  Engine::RegisterType<Orlix::Analytic::Analytics>("Analytics");
  Engine::RegisterType<Orlix::GameData::Loader::DataLoader>("DataLoader");
}

}  // namespace Game
