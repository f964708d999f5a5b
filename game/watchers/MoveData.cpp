/*
 * Exposes a patrol point's data by field name and picks, in one pass over the turn-away points,
 * the live one closest to a target.
 */
#include "game/watchers/MoveData.h"

#include "game/common/DebugX.h"

namespace Game::Watchers {

void MoveData::VisitFields(Engine::FieldVisitor& v) {
  v.Field("point", point);
  v.Field("angle", angle);
  v.Field("speedRotate", speedRotate);
  v.Field("time", time);
  v.Field("turnAwayPoints", turnAwayPoints);
  v.Field("animationName", animationName);
}

Engine::Transform* MoveData::NearestPoint(Engine::Transform* target) const {
  Engine::Transform* nearest = nullptr;
  float best = 0;
  for (const Engine::Ref<Engine::Transform>& ref : turnAwayPoints) {
    Engine::Transform* candidate = ref.Get();
    if (!candidate) continue;
    if (!target) return candidate;
    // `best` means nothing until `nearest` is set, hence the null test below. Distances 5, 3, 3
    // give the second point: 3 beats 5, the last 3 is not less.
    const float distance = Engine::Vector3::Distance(target->Position(), candidate->Position());
    // Strictly nearer only: a tie keeps the earlier point.
    if (!nearest || distance < best) {
      nearest = candidate;
      best = distance;
    }
  }
  if (!nearest) {
    const std::string where = point ? " of the patrol point " + point->Name() : "";
    DebugX::ColorMessage("no turn-away point to look at" + where, DebugX::ErrorColor);
  }
  return nearest;
}

}  // namespace Game::Watchers
