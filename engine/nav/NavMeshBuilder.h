#pragma once
// NavMeshBuilder: builds a navigation mesh (Recast, then Detour) from world
// triangles, tile by tile; tiles are built on several threads and added to
// the mesh in a fixed order, so the same input always gives the same mesh.
#include <memory>
#include <string>

#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshBuildSettings.h"

namespace Engine {

class NavMesh;

class NavMeshBuilder {
 public:
  // Null (with the reason in `why`) when nothing walkable comes out.
  static std::unique_ptr<NavMesh> Build(const NavGeometry& geometry, const NavMeshBuildSettings& settings,
                                        std::string* why = nullptr);
};

}  // namespace Engine
