#pragma once

namespace Game {

// Registers every component type of the game by name, so authoring data can
// name them. Called once at start-up (and by tests that load content).
void RegisterGameTypes();

}  // namespace Game
