/*
 * Turns the current navigation state into debug lines, raising mesh outlines, agent circles,
 * remaining paths and obstacle circles by the same lift.
 */
#include "engine/nav/NavDebugView.h"

#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavSystem.h"
#include "engine/render/DebugDraw.h"

namespace Engine {

void NavDebugView::Draw(const NavSystem& nav, const std::vector<Vector3>& meshEdges, DebugDraw& out) {
  const Vector3 lift{0, kLift, 0};
  // Testing i + 1 < size() skips an unpaired last point and copes with an empty list.
  for (size_t i = 0; i + 1 < meshEdges.size(); i += 2) out.AddLine(meshEdges[i] + lift, meshEdges[i + 1] + lift, kMesh);
  for (const NavMeshAgent* a : nav.Agents()) {
    if (!a->IsOnNavMesh()) continue;
    out.AddCircle(a->GetTransform().Position() + lift, Vector3::Up(), a->radius, kAgent);
    NavMeshPath path = a->CurrentPath();
    // The path is a copy, so raising its corners leaves the agent's own path alone.
    for (Vector3& c : path.corners) c = c + lift;
    if (path.corners.size() >= 2) out.AddPolyline(path.corners, kPath);
  }
  for (const NavMeshObstacle* o : nav.Obstacles()) out.AddCircle(o->WorldCentre() + lift, Vector3::Up(), o->AvoidanceRadius(), kObstacle);
}

}  // namespace Engine
