#include "game/GameTypes.h"

namespace Game {

void RegisterGameTypes() {
  // Each subsystem adds its components here as it arrives.
}

}  // namespace Game
