/*
 * Plays the door's clip the first time a collider tagged "Player" enters; `_isActive` drops before
 * the clip starts and nothing here raises it, so later entries return at once.
 */
#include "game/watchers/ExitDoor.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/common/Extansions.h"

namespace Game::Watchers {

void ExitDoor::VisitFields(Engine::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("doorAnimation", doorAnimation);
}

void ExitDoor::OnTriggerEntered(Engine::Collider& other) {
  if (!_isActive || !other.GetGameObject().CompareTag("Player")) return;
  _isActive = false;
  Extansions::SafeAnimationPlay(doorAnimation.Get(), "Exit");
}

}  // namespace Game::Watchers
