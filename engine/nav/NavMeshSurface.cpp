#include "engine/nav/NavMeshSurface.h"

#include "engine/assets/FieldErrorSink.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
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
  layerMask = static_cast<uint32_t>(mask);
  if (agentRadius < 0) ReportFieldError(v, "agentRadius", "the agent radius cannot be negative");
  if (agentHeight <= 0) ReportFieldError(v, "agentHeight", "the agent height must be above 0");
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

NavGeometry NavMeshSurface::CollectGeometry() const {
  NavGeometry geometry;
  for (GameObject* go : Lifecycle::Subtree(GetGameObject(), true)) {
    if (!(layerMask & (1u << (go->Layer() & 31)))) continue;
    if (go->GetComponent<NavMeshAgent>() || go->GetComponent<NavMeshObstacle>()) continue;
    for (MeshFilter* filter : go->GetComponents<MeshFilter>())
      if (const Mesh* mesh = filter->GetMesh()) geometry.AddMesh(*mesh, go->GetTransform().LocalToWorldMatrix());
  }
  return geometry;
}

bool NavMeshSurface::BuildNavMesh() {
  triedBuild_ = true;
  std::string why;
  std::shared_ptr<NavMesh> built = NavMeshBuilder::Build(CollectGeometry(), Settings(), &why);
  if (!built) {
    Log::Error("NavMeshSurface on \"" + Scene::PathOf(GetGameObject()) + "\": no navigation mesh (" + why + ")");
    return false;
  }
  mesh_ = std::move(built);
  if (system_) system_->SurfaceChanged(*this);
  return true;
}

void NavMeshSurface::PrepareBeforeCreation() {
  if (!triedBuild_) BuildNavMesh();
  MakeLive();
}

void NavMeshSurface::MakeLive() {
  if (system_) return;
  if (Runtime* rt = GetGameObject().GetScene().GetRuntime()) NavSystem::Of(*rt).AddSurface(*this);
}

void NavMeshSurface::OnEnabled() {
  if (!triedBuild_) BuildNavMesh();
  MakeLive();
}

void NavMeshSurface::OnDisabled() {
  if (system_) system_->RemoveSurface(*this);
}

}  // namespace Engine
