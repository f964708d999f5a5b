#pragma once
// NavMesh: one built navigation mesh (Detour inside) and the queries on it.
// Built by NavMeshBuilder; shared by the surface that built it and the
// runtime's navigation system while agents walk on it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace Engine {

// A path over the mesh: the corners an agent walks through, start and end
// included. `complete` is false when the end could not be reached and the
// path stops at the nearest reachable point.
struct NavMeshPath {
  std::vector<Vector3> corners;
  bool complete = false;
  float Length() const;
};

class NavMesh {
 public:
  NavMesh(dtNavMesh* mesh, float agentRadius, float agentHeight);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // The nearest point of the mesh to `point`, searched within a box of
  // `halfExtents` around it; false when the mesh has no polygon there.
  bool Project(Vector3 point, Vector3 halfExtents, Vector3& onMesh) const;
  // Project within `maxDistance` (straight-line distance to the point found).
  bool SamplePosition(Vector3 point, float maxDistance, Vector3& onMesh) const;
  // A path between two points (each projected first); false when either
  // point is off the mesh.
  bool CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path) const;

  // The outlines of every polygon (pairs of points), for the debug view.
  std::vector<Vector3> PolygonEdges() const;
  int PolygonCount() const;
  float AgentRadius() const { return agentRadius_; }
  float AgentHeight() const { return agentHeight_; }

  dtNavMesh* Detour() const { return mesh_; }
  dtNavMeshQuery* Query() const { return query_; }
  const dtQueryFilter& Filter() const { return *filter_; }

 private:
  dtNavMesh* mesh_;
  dtNavMeshQuery* query_;
  std::unique_ptr<dtQueryFilter> filter_;
  float agentRadius_;
  float agentHeight_;
};

}  // namespace Engine
