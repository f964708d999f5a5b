#pragma once
namespace Engine {
// Registers the physics component types by name (authoring data names them).
void RegisterPhysicsTypes();
}  // namespace Engine
