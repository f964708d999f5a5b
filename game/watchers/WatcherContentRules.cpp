/*
 * Inspects a watcher's authored values and records broken rules as findings that name the object,
 * the field and a remedy. CheckSettings looks at times and speeds alone, while CheckPlacement
 * looks at the patrol points and, given a mesh, measures how far they lie from it. The small
 * helpers return quietly when a value passes and add one finding when it does not, so one run can
 * report several problems.
 */
#include "game/watchers/WatcherContentRules.h"

#include <cmath>
#include <sstream>
#include <string>

#include "engine/assets/ContentFindings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "game/watchers/Enemy.h"

namespace Game::Watchers {
namespace {

// The patrol counts a point as reached this close to it (horizontally).
constexpr float kArrivalDistance = 0.25f;

// Stream formatting keeps messages short: 0.25 prints as "0.25", where std::to_string would give
// "0.250000".
std::string Number(float value) {
  std::ostringstream s;
  s << value;
  return s.str();
}

void RequireSet(const Enemy& enemy, float value, const char* field, const char* what, Engine::ContentFindings& out) {
  if (value >= 0) return;
  // Exactly -1 marks a time nobody filled in, so -1 reads "is not set" while -0.5 reads "is
  // negative (-0.5)". Zero has already passed above.
  out.Add(enemy.GetGameObject(), field,
          (value == -1 ? std::string("is not set (it has no default)") : "is negative (" + Number(value) + ")") +
              ": set " + what + " on the watcher's template");
}

// Zero fails here, although RequireSet accepts it as a time.
void RequirePositive(const Enemy& enemy, float value, const std::string& field, Engine::ContentFindings& out) {
  if (value > 0) return;
  out.Add(enemy.GetGameObject(), field,
          "a speed must be above 0, found " + Number(value) + ": give it a positive speed");
}

// Horizontal distance from `point` to the nearest point of the mesh
// (infinite when the mesh has nothing near it).
float DistanceToMesh(const Engine::NavMesh& mesh, Engine::Vector3 point) {
  Engine::Vector3 onMesh;
  // When the projection fails, infinity is returned, which is sure to exceed the limit in
  // RequireOnMesh.
  if (!mesh.Project(point, {1.0f, mesh.AgentHeight(), 1.0f}, onMesh)) return INFINITY;
  // Height is left out: a mesh point 0.3 away on x and 0.4 on z gives 0.5, whatever the difference
  // in y.
  return std::hypot(onMesh.x - point.x, onMesh.z - point.z);
}

void RequireOnMesh(const Enemy& enemy, const Engine::NavMesh& mesh, const Engine::Transform& point,
                   const std::string& field, const char* what, Engine::ContentFindings& out) {
  float distance = DistanceToMesh(mesh, point.Position());
  if (distance <= kArrivalDistance) return;
  // The failed search has no measured distance, so the text gives a bound instead of "inf".
  std::string off = std::isinf(distance) ? "more than 1" : Number(distance);
  out.Add(enemy.GetGameObject(), field,
          std::string(what) + " \"" + point.GetGameObject().Name() + "\" lies " + off +
              " from the navigation mesh (at most " + Number(kArrivalDistance) +
              "): move it onto the walkable route");
}

}  // namespace

void WatcherContentRules::CheckSettings(const Enemy& enemy, Engine::ContentFindings& out) {
  RequireSet(enemy, enemy.searchModule.turnAwayTime, "Enemy.searchModule.turnAwayTime",
             "the seconds it looks away at the start of a stage", out);
  RequireSet(enemy, enemy.stikeBlowDelay, "Enemy.stikeBlowDelay", "the seconds from its hit to the thief's death", out);
  RequirePositive(enemy, enemy.searchModule.lookAtSpeed, "Enemy.searchModule.lookAtSpeed", out);
  RequirePositive(enemy, enemy.searchModule.startTurnAwaySpeed, "Enemy.searchModule.startTurnAwaySpeed", out);
  RequirePositive(enemy, enemy.searchModule.endTurnAwaySpeed, "Enemy.searchModule.endTurnAwaySpeed", out);
  if (enemy.TypeCreature() == TypeCreature::Camera) return;  // a camera never walks
  RequirePositive(enemy, enemy.moveModule.walkInCirclesSpeed, "Enemy.moveModule.walkInCirclesSpeed", out);
  RequirePositive(enemy, enemy.moveModule.speed, "Enemy.moveModule.speed", out);
  for (size_t i = 0; i < enemy.moveModule.walkingPoints.size(); ++i)
    RequirePositive(enemy, enemy.moveModule.walkingPoints[i].speedRotate,
                    "Enemy.moveModule.walkingPoints[" + std::to_string(i) + "].speedRotate", out);
}

void WatcherContentRules::CheckPlacement(const Enemy& enemy, const Engine::NavMesh* mesh,
                                         Engine::ContentFindings& out) {
  const std::vector<MoveData>& points = enemy.moveModule.walkingPoints;
  if (points.empty()) {
    out.Add(enemy.GetGameObject(), "Enemy.moveModule.walkingPoints",
            "a watcher needs at least one patrol point (its turn-away points are read from the first): add one");
    // points.front() below needs at least one element, so an empty patrol ends the check here.
    return;
  }
  if (points.front().turnAwayPoints.empty())
    out.Add(enemy.GetGameObject(), "Enemy.moveModule.walkingPoints[0].turnAwayPoints",
            "the first patrol point needs a turn-away point (the watcher looks at one when its stage starts): add one");
  // A camera's patrol points may lie off the mesh, but its turn-away points are still measured
  // below.
  bool walks = enemy.TypeCreature() != TypeCreature::Camera;
  for (size_t i = 0; i < points.size(); ++i) {
    std::string at = "Enemy.moveModule.walkingPoints[" + std::to_string(i) + "]";
    const Engine::Transform* point = points[i].point.Get();
    if (!point) {
      out.Add(enemy.GetGameObject(), at + ".point", "the patrol point names no object: name the point to walk to");
    } else if (mesh && walks) {
      RequireOnMesh(enemy, *mesh, *point, at + ".point", "the patrol point", out);
    }
    // Without a mesh the missing-point findings above still come out; just the distances are
    // skipped.
    if (!mesh) continue;
    for (size_t k = 0; k < points[i].turnAwayPoints.size(); ++k)
      if (const Engine::Transform* away = points[i].turnAwayPoints[k].Get())
        RequireOnMesh(enemy, *mesh, *away, at + ".turnAwayPoints[" + std::to_string(k) + "]", "the turn-away point",
                      out);
  }
}

}  // namespace Game::Watchers
