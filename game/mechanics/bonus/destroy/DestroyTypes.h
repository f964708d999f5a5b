#pragma once

namespace Game::FreakObjects {

// Registers the shattering components (MeshDestroy, DestroyedObject) by name,
// so authoring data can name them. Part of Game::RegisterGameTypes.
void RegisterDestroyTypes();

}  // namespace Game::FreakObjects
