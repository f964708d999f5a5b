#pragma once

namespace Engine {

// Registers the core component types (Transform, Camera) by name. Each engine
// module has its own Register*Types; the app calls them all at start-up.
void RegisterCoreTypes();

}  // namespace Engine
