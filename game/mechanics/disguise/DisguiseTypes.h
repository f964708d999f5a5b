#pragma once

namespace Game::Disguise {

// Registers the disguise mechanic's components by name, so authoring data
// can name them. Part of Game::RegisterGameTypes.
void RegisterDisguiseTypes();

}  // namespace Game::Disguise
