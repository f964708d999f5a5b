#pragma once

namespace Game {

// Registers every component type of the game by name, so authoring data can
// name them. Called once at start-up (and by tests that load content).
void RegisterGameTypes();

// Registers the engine modules' types and then the game's: everything
// content may name. The app, the validator and tests that load content call it.
void RegisterAllTypes();

}  // namespace Game
