#include "support/placeholder/PlaceholderTypes.h"

#include "engine/core/Component.h"
#include "support/placeholder/PlaceholderCanvas.h"
#include "support/placeholder/PlaceholderLevel.h"
#include "support/placeholder/PlaceholderMechanic.h"

namespace TestSupport {
void RegisterPlaceholderTypes() {
  // The string, not the C++ name, has to match what the scenes say.
  Engine::RegisterType<Game::Placeholder::PlaceholderMechanic>("PlaceholderMechanic");
  Engine::RegisterType<Game::Placeholder::PlaceholderLevel>("PlaceholderLevel");
  Engine::RegisterType<Game::Placeholder::PlaceholderCanvas>("PlaceholderCanvas");
}
}  // namespace TestSupport
