#pragma once
// SpeedUpTrigger: a speed zone, on a trigger volume tagged "SpeedUp". While
// the thief is inside, it walks at newSpeed; on leaving it gets back the
// speed it had when it first entered this zone (taken on that first entry
// only, so a second pass restores the same speed).
#include "engine/core/Component.h"

namespace Game::Player {

class SpeedUpTrigger : public Engine::Component {
 public:
  // Authoring data: the walking speed inside the zone (positive).
  float newSpeed = 0;

  float NewSpeed() const { return newSpeed; }
  // The thief's speed at its first entry (0 before it).
  float OldSpeed() const { return _oldSpeed; }
  // True until the first entry has taken the old speed.
  bool IsActive() const { return _isActive; }

  // Keeps `speed` as the speed to restore, on the first call only.
  void SetOldSpeed(float speed);

  void VisitFields(Engine::FieldVisitor& v) override;
  void OnCreated() override;

 private:
  float _oldSpeed = 0;
  bool _isActive = false;
};

}  // namespace Game::Player
