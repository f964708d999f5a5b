/*
 * Turns the thief's trigger entries and exits into a lasting touch flag and an event at the moment
 * of entry, for the watcher to combine.
 */
#include "game/watchers/EnemyTriggerModule.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/common/DebugX.h"
#include "game/mechanics/disguise/PlayerHandler.h"

namespace Game::Watchers {

void EnemyTriggerModule::OnTriggerEntered(Engine::Collider& other) {
  Engine::GameObject& body = other.GetGameObject();
  if (!body.CompareTag("Player")) return;
  // Set before the event, because Enemy::EnterPlayer asks IsOnPlayer while handling it and would
  // otherwise ignore the touch.
  _isOnPlayer = true;
  auto* player = body.GetComponent<Game::Player::PlayerHandler>();
  if (!player) {
    // Nobody to judge or to hand the watcher to.
    DebugX::ColorMessage("the body volume of " + Name() + " was touched by " + body.Name() +
                             ", tagged Player but without a PlayerHandler",
                         DebugX::ErrorColor);
    return;
  }
  OnEnterPlayer.Invoke(player);
}

void EnemyTriggerModule::OnTriggerExited(Engine::Collider& other) {
  if (other.GetGameObject().CompareTag("Player")) _isOnPlayer = false;
}

}  // namespace Game::Watchers
