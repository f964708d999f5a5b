#pragma once
namespace Engine {
// Registers the interface component types by name (authoring data names them).
void RegisterUiTypes();
}  // namespace Engine
