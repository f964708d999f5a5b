#pragma once
// MoveData: one patrol point of a watcher. The watcher walks to `point`,
// turns to the absolute heading `angle` at `speedRotate` degrees per second,
// stays `time` seconds and scans with `animationName` meanwhile (empty keeps
// the clip in use). Its `turnAwayPoints` are where the watcher may look when
// the thief enters its stage; cameras use them too.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace Game::Watchers {

class MoveData {
 public:
  // Authoring data.
  Engine::Ref<Engine::Transform> point;
  float angle = 0;          // degrees, local yaw
  float speedRotate = 80;   // degrees per second
  float time = 0;           // seconds
  std::vector<Engine::Ref<Engine::Transform>> turnAwayPoints;
  std::string animationName;

  // The turn-away point nearest to `target` (straight-line distance); of
  // points at equal distance the earlier in the list. Null (logged) when the
  // list has no live point; without a target the first live point.
  Engine::Transform* NearestPoint(Engine::Transform* target) const;

  void VisitFields(Engine::FieldVisitor& v);
};

}  // namespace Game::Watchers
