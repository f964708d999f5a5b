#pragma once
namespace Engine {
// Registers the animation component types by name (authoring data names them).
void RegisterAnimTypes();
}  // namespace Engine
