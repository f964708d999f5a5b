#pragma once

namespace Engine {

// Registers the asset kinds of this module ("template", "scene", images) and
// its authoring-bound methods (GameObject.SetActive). The app calls it at
// start-up with the other Register*Types; calling it again does no harm.
void RegisterAssetTypes();

}  // namespace Engine
