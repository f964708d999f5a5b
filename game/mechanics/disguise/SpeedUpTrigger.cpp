#include "game/mechanics/disguise/SpeedUpTrigger.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/common/DebugX.h"

namespace Game::Player {

void SpeedUpTrigger::VisitFields(Engine::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("newSpeed", newSpeed);
}

void SpeedUpTrigger::OnCreated() {
  _isActive = true;
  // The thief's turning is scaled by new / old speed, so a zone must give a
  // positive speed; the walk refuses any other.
  if (!(newSpeed > 0))
    DebugX::ColorMessage("speed zone " + GetGameObject().Name() + " has newSpeed " + std::to_string(newSpeed) +
                             ": it must be positive",
                         DebugX::ErrorColor);
}

void SpeedUpTrigger::SetOldSpeed(float speed) {
  if (!_isActive) return;
  _isActive = false;
  _oldSpeed = speed;
}

}  // namespace Game::Player
