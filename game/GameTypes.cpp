#include "game/GameTypes.h"

#include "engine/core/Component.h"
#include "game/analytics/Analytics.h"

namespace Game {

void RegisterGameTypes() {
  // Each subsystem adds its components here as it arrives.
  Engine::RegisterType<Orlix::Analytic::Analytics>("Analytics");
}

}  // namespace Game
