/*
 * Gathers world-space triangles from the object's hierarchy, has NavMeshBuilder turn them into a
 * mesh, and offers that mesh to NavSystem. A surface is built first and registered second, either
 * ahead of the creation hooks or on enabling. triedBuild_ and system_ make the two routes safe to
 * run one after the other.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/assets/FieldErrorSink.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavSystem.h"
#include "engine/render/MeshFilter.h"

namespace Engine {

NavMeshSurface::NavMeshSurface() = default;

NavMeshSurface::~NavMeshSurface() {
  if (system_) system_->RemoveSurface(*this);
}

void NavMeshSurface::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("agentRadius", agentRadius);
  v.Field("agentHeight", agentHeight);
  v.Field("maxClimb", maxClimb);
  v.Field("maxSlope", maxSlope);
  v.Field("cellSize", cellSize);
  v.Field("cellHeight", cellHeight);
  v.Field("tileSize", tileSize);
  int32_t mask = static_cast<int32_t>(layerMask);
  v.Field("layerMask", mask);
  // The mask passes through a signed field with its bits unchanged: the default 0xFFFFFFFF is
  // visited as -1 and comes back whole.
  layerMask = static_cast<uint32_t>(mask);
  if (agentRadius < 0) ReportFieldError(v, "agentRadius", "the agent radius cannot be negative");
  if (agentHeight <= 0) ReportFieldError(v, "agentHeight", "the agent height must be above 0");
  if (maxClimb < 0) ReportFieldError(v, "maxClimb", "the highest step cannot be negative (metres)");
  // Written as a negated range so that NaN, which fails both comparisons, is reported too.
  if (!(maxSlope >= 0 && maxSlope <= 90))
    ReportFieldError(v, "maxSlope", "the steepest walkable slope is an angle from 0 to 90 degrees");
  if (cellSize <= 0) ReportFieldError(v, "cellSize", "the cell size must be above 0");
  if (cellHeight <= 0) ReportFieldError(v, "cellHeight", "the cell height must be above 0");
  if (tileSize < 8) ReportFieldError(v, "tileSize", "a tile must be at least 8 cells wide");
}

NavMeshBuildSettings NavMeshSurface::Settings() const {
  NavMeshBuildSettings s;
  s.agentRadius = agentRadius;
  s.agentHeight = agentHeight;
  s.maxClimb = maxClimb;
  s.maxSlope = maxSlope;
  s.cellSize = cellSize;
  s.cellHeight = cellHeight;
  s.tileSize = tileSize;
  return s;
}

namespace {

// Adds the meshes of `go` and its active children, leaving out whatever walks
// or is carried along (an agent's or an obstacle's object and all under it:
// a watcher's body parts are no part of the floor).
void CollectInto(const GameObject& go, uint32_t layerMask, NavGeometry& geometry) {
  // Returning here prunes the whole subtree, whereas an object on a masked-out layer loses only
  // its own meshes and its children are still visited.
  if (!go.ActiveInHierarchy() || go.GetComponent<NavMeshAgent>() || go.GetComponent<NavMeshObstacle>()) return;
  // The & 31 keeps the shift within the mask's 32 bits; layer 3 tests bit 8.
  if (layerMask & (1u << (go.Layer() & 31)))
    for (MeshFilter* filter : go.GetComponents<MeshFilter>())
      if (const Mesh* mesh = filter->GetMesh()) geometry.AddMesh(*mesh, go.GetTransform().LocalToWorldMatrix());
  for (const Transform* child : go.GetTransform().Children()) CollectInto(child->GetGameObject(), layerMask, geometry);
}

}  // namespace

NavGeometry NavMeshSurface::CollectGeometry() const {
  NavGeometry geometry;
  CollectInto(GetGameObject(), layerMask, geometry);
  return geometry;
}

bool NavMeshSurface::BuildNavMesh() {
  // Set before the outcome is known, so a failed build is not repeated on each enable; calling
  // BuildNavMesh directly still builds again.
  triedBuild_ = true;
  std::string why;
  std::shared_ptr<NavMesh> built = NavMeshBuilder::Build(CollectGeometry(), Settings(), &why);
  if (!built) {
    Log::Error("NavMeshSurface on \"" + Scene::PathOf(GetGameObject()) + "\": no navigation mesh (" + why + ")");
    return false;
  }
  // Reached only on success, so a failed rebuild leaves the earlier mesh_ in place. NavSystem
  // shares ownership of the live mesh, which keeps the old one alive until the crowd on it is torn
  // down.
  mesh_ = std::move(built);
  if (system_) system_->SurfaceChanged(*this);
  return true;
}

// NavSystem runs this for the batch's enabled surfaces before binding its agents, so they have a
// mesh to stand on. A later OnEnabled then finds nothing left to do.
void NavMeshSurface::PrepareBeforeCreation() {
  if (!triedBuild_) BuildNavMesh();
  MakeLive();
}

void NavMeshSurface::MakeLive() {
  if (system_) return;
  if (Runtime* rt = GetGameObject().GetScene().GetRuntime()) NavSystem::Of(*rt).AddSurface(*this);
}

void NavMeshSurface::OnEnabled() {
  // Enabling again after a disable reuses the mesh already built, even if the geometry has changed
  // since.
  if (!triedBuild_) BuildNavMesh();
  MakeLive();
}

void NavMeshSurface::OnDisabled() {
  if (system_) system_->RemoveSurface(*this);
}

}  // namespace Engine
