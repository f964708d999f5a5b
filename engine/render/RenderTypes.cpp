/*
 * Makes the render component types and two asset kinds, meshes and materials, known to the
 * engine's registries by name; it keeps no state of its own.
 */
#include "engine/render/RenderTypes.h"

#include "engine/assets/AssetLoadContext.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/render/MeshFile.h"

#include "engine/render/CameraPath.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VirtualCamera.h"

namespace Engine {

void RegisterRenderTypes() {
  RegisterType<MeshFilter>("MeshFilter");
  RegisterType<MeshRenderer>("MeshRenderer");
  RegisterType<Light>("Light");
  RegisterType<VirtualCamera>("VirtualCamera");
  RegisterType<CameraPath>("CameraPath");
  // Mesh files are JSON documents of kind "Mesh" (see MeshFile.h).
  AssetLoaders::Register(AssetKind{"Mesh", &typeid(Mesh), {}, [](AssetLoadContext& ctx) -> std::shared_ptr<void> {
                                     MeshFile::Problem problem;
                                     std::shared_ptr<Mesh> mesh = MeshFile::Read(ctx.bytes, ctx.path, problem);
                                     // A null mesh means the read failed. The reason goes to the
                                     // load context with its place in the JSON, and the null is
                                     // still returned as the result.
                                     if (!mesh) ctx.Error(problem.jsonPath, problem.message);
                                     return mesh;
                                   }});
  AssetLoaders::RegisterRecord<Material>("Material");
}

}  // namespace Engine
