#pragma once
namespace Engine {
// Registers the effect component types by name (authoring data names them).
void RegisterFxTypes();
}  // namespace Engine
