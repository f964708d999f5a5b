#pragma once

namespace Game::Audio {

// Registers the sound components, the AudioLink asset kind and the methods
// content calls to play sounds.
void RegisterSoundTypes();

}  // namespace Game::Audio
