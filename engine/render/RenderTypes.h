#pragma once

namespace Engine {

// Registers the render module's component types by name: MeshFilter,
// MeshRenderer, Light, VirtualCamera, CameraPath.
void RegisterRenderTypes();

}  // namespace Engine
