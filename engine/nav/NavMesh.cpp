/*
 * Answers position and path queries on one Detour mesh and lists its outlines for drawing. Points
 * are first snapped to a nearby polygon, and the search then works on polygon references, where 0
 * means none was found. The object owns both the Detour mesh it is given and the query it
 * allocates. Its const queries share that one query object, whose search state findPath changes,
 * so they must not run on several threads at once.
 */
#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace Engine {
namespace {
// Caps both the polygons and the corners of a path. A longer route is cut after 512 polygons and
// reported as incomplete.
constexpr int kMaxPathPolys = 512;
}

float NavMeshPath::Length() const {
  float sum = 0;
  for (size_t i = 1; i < corners.size(); ++i) sum += Vector3::Distance(corners[i - 1], corners[i]);
  return sum;
}

NavMesh::NavMesh(dtNavMesh* mesh, float agentRadius, float agentHeight)
    : mesh_(mesh), query_(dtAllocNavMeshQuery()), filter_(std::make_unique<dtQueryFilter>()),
      agentRadius_(agentRadius), agentHeight_(agentHeight) {
  // 2048 is the number of search nodes; a search that runs out of them yields a partial path.
  query_->init(mesh_, 2048);
}

NavMesh::~NavMesh() {
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

bool NavMesh::Project(Vector3 point, Vector3 halfExtents, Vector3& onMesh) const {
  const float p[3] = {point.x, point.y, point.z};
  const float e[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
  dtPolyRef ref = 0;
  float nearest[3];
  // Detour reports success even when the box holds no polygon and leaves ref at 0, so both tests
  // are needed. onMesh is written only on success.
  if (dtStatusFailed(query_->findNearestPoly(p, e, filter_.get(), &ref, nearest)) || !ref) return false;
  onMesh = {nearest[0], nearest[1], nearest[2]};
  return true;
}

bool NavMesh::SamplePosition(Vector3 point, float maxDistance, Vector3& onMesh) const {
  if (maxDistance < 0) return false;
  Vector3 found;
  if (!Project(point, {maxDistance, maxDistance, maxDistance}, found)) return false;
  // The search box reaches farther at its corners than maxDistance: with 1, a point 1 away on both
  // x and z is about 1.41 off and is refused. The 1e-4 absorbs rounding.
  if (Vector3::Distance(found, point) > maxDistance + 1e-4f) return false;
  onMesh = found;
  return true;
}

bool NavMesh::CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path) const {
  path = {};
  const float extents[3] = {2.0f, 4.0f, 2.0f};
  const float a[3] = {from.x, from.y, from.z};
  const float b[3] = {to.x, to.y, to.z};
  dtPolyRef startRef = 0, endRef = 0;
  float start[3], end[3];
  // The status is not read: both references start at 0, so a failed lookup is caught by the test
  // below.
  query_->findNearestPoly(a, extents, filter_.get(), &startRef, start);
  query_->findNearestPoly(b, extents, filter_.get(), &endRef, end);
  if (!startRef || !endRef) return false;
  dtPolyRef polys[kMaxPathPolys];
  int count = 0;
  dtStatus status = query_->findPath(startRef, endRef, start, end, filter_.get(), polys, &count, kMaxPathPolys);
  if (dtStatusFailed(status) || count == 0) return false;
  float target[3] = {end[0], end[1], end[2]};
  path.complete = polys[count - 1] == endRef && !dtStatusDetail(status, DT_PARTIAL_RESULT);
  // The requested end lies outside the polygons found, so the path is aimed at the closest point
  // of the last polygon reached.
  if (!path.complete) query_->closestPointOnPoly(polys[count - 1], end, target, nullptr);
  float straight[kMaxPathPolys * 3];
  int corners = 0;
  query_->findStraightPath(start, target, polys, count, straight, nullptr, nullptr, &corners, kMaxPathPolys);
  for (int i = 0; i < corners; ++i) path.corners.push_back({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
  return !path.corners.empty();
}

std::vector<Vector3> NavMesh::PolygonEdges() const {
  std::vector<Vector3> lines;
  const dtNavMesh& nav = *mesh_;  // the const getTile is the public one
  for (int t = 0; t < nav.getMaxTiles(); ++t) {
    const dtMeshTile* tile = nav.getTile(t);
    if (!tile || !tile->header) continue;
    for (int i = 0; i < tile->header->polyCount; ++i) {
      const dtPoly& poly = tile->polys[i];
      for (int j = 0; j < poly.vertCount; ++j) {
        const float* v0 = &tile->verts[poly.verts[j] * 3];
        // The modulo closes the outline: in a five-sided polygon the last edge runs from vertex 4
        // to 0. An edge shared by two polygons of a tile is listed twice.
        const float* v1 = &tile->verts[poly.verts[(j + 1) % poly.vertCount] * 3];
        lines.push_back({v0[0], v0[1], v0[2]});
        lines.push_back({v1[0], v1[1], v1[2]});
      }
    }
  }
  return lines;
}

int NavMesh::PolygonCount() const {
  int n = 0;
  const dtNavMesh& nav = *mesh_;
  for (int t = 0; t < nav.getMaxTiles(); ++t) {
    const dtMeshTile* tile = nav.getTile(t);
    if (tile && tile->header) n += tile->header->polyCount;
  }
  return n;
}

}  // namespace Engine
