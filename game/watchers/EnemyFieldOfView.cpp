/*
 * Reports the thief while it stays in the view volume and separately keeps a list of who is
 * inside. OnTriggerStaying raises the event straight from the physics callback and needs
 * _isActive; the list is filled and emptied by enter and exit whatever that flag says.
 * IsPlayerInside answers from the list, not from the reports.
 */
#include "game/watchers/EnemyFieldOfView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/common/DebugX.h"
#include "game/mechanics/disguise/PlayerHandler.h"

namespace Game::Watchers {

bool EnemyFieldOfView::IsPlayer(const Engine::Collider& other) { return other.GetGameObject().CompareTag("Player"); }

void EnemyFieldOfView::Disable() { GetGameObject().SetActive(false); }

bool EnemyFieldOfView::IsPlayerInside() const {
  if (!IsActiveAndEnabled()) return false;
  return std::any_of(_playersInside.begin(), _playersInside.end(), [](const Engine::Ref<Engine::Collider>& c) {
    return c && c->IsActiveAndEnabled();
  });
}

void EnemyFieldOfView::OnTriggerEntered(Engine::Collider& other) {
  if (!IsPlayer(other)) return;
  // Dropping the same collider before adding it keeps one entry per collider on a repeated enter,
  // and clears out dead references.
  std::erase_if(_playersInside, [&](const Engine::Ref<Engine::Collider>& c) { return !c || c.Get() == &other; });
  _playersInside.emplace_back(&other);
}

void EnemyFieldOfView::OnTriggerExited(Engine::Collider& other) {
  std::erase_if(_playersInside, [&](const Engine::Ref<Engine::Collider>& c) { return !c || c.Get() == &other; });
}

// Entries recorded before a switch-off would otherwise still count once the volume is on again.
void EnemyFieldOfView::OnDisabled() { _playersInside.clear(); }

void EnemyFieldOfView::OnTriggerStaying(Engine::Collider& other) {
  if (!IsPlayer(other) || !_isActive) return;
  auto* player = other.GetGameObject().GetComponent<Game::Player::PlayerHandler>();
  if (!player) {
    DebugX::ColorMessage("view volume " + GetGameObject().Name() + ": the \"Player\" collider " +
                             other.GetGameObject().Name() + " has no PlayerHandler",
                         DebugX::ErrorColor);
    return;
  }
  OnFindPlayer.Invoke(player);
}

}  // namespace Game::Watchers
