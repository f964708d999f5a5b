#include "engine/render/RenderTypes.h"

#include "engine/render/CameraPath.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VirtualCamera.h"

namespace Engine {

void RegisterRenderTypes() {
  RegisterType<MeshFilter>("MeshFilter");
  RegisterType<MeshRenderer>("MeshRenderer");
  RegisterType<Light>("Light");
  RegisterType<VirtualCamera>("VirtualCamera");
  RegisterType<CameraPath>("CameraPath");
}

}  // namespace Engine
