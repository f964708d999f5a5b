#pragma once
// NavMeshSurface: builds the navigation mesh of a level from the static
// geometry under its object (every active object's MeshFilter mesh, except
// objects that carry an agent or an obstacle and everything under them,
// which move; `layerMask` leaves out other layers).
//
// When a level is instantiated the mesh is built before any creation hook of
// the level runs (a watcher that starts its patrol in its creation hook finds
// it), and the surface is then the mesh agents walk on. A surface added or
// enabled later builds when enabled. The most recently enabled surface is
// the live one; when it goes (its level unloads) the one before it, if any,
// takes over, and agents rebind to the live mesh each time it changes.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshBuildSettings.h"

namespace Engine {

class NavMesh;
class NavSystem;

class NavMeshSurface : public Component {
 public:
  NavMeshSurface();
  ~NavMeshSurface() override;

  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float maxClimb = 0.4f;
  float maxSlope = 45.0f;
  float cellSize = 0.3f;
  float cellHeight = 0.2f;
  int32_t tileSize = 64;
  uint32_t layerMask = 0xFFFFFFFFu;  // objects on these layers give geometry

  // (Re)builds from the current geometry; false (logged) when nothing
  // walkable came out. A live surface hands agents the new mesh.
  bool BuildNavMesh();
  // The built mesh (null before a build or after a failed one).
  const std::shared_ptr<NavMesh>& GetNavMesh() const { return mesh_; }
  NavMeshBuildSettings Settings() const;
  // The triangles a build would use now.
  NavGeometry CollectGeometry() const;

  void OnEnabled() override;
  void OnDisabled() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  friend class NavSystem;
  // Built and made live before the level's creation hooks run.
  void PrepareBeforeCreation();
  void MakeLive();

  std::shared_ptr<NavMesh> mesh_;
  NavSystem* system_ = nullptr;  // set while live
  bool triedBuild_ = false;
};

}  // namespace Engine
