#pragma once
namespace Engine {
// Registers the navigation component types by name (authoring data names
// them) and installs the pass that builds a level's mesh before the level's
// creation hooks run.
void RegisterNavTypes();
}  // namespace Engine
