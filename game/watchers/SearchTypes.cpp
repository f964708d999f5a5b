#include "game/watchers/SearchTypes.h"

#include "engine/core/Component.h"
#include "game/watchers/EnemyFieldOfView.h"

namespace Game::Watchers {

void RegisterSearchTypes() { Engine::RegisterType<EnemyFieldOfView>("EnemyFieldOfView"); }

}  // namespace Game::Watchers
