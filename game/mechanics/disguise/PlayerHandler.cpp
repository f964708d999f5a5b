/*
 * Keeps the thief's current form and relays events between watchers and controller; both fields
 * are written before OnSetStatus fires, so listeners read the new form.
 */
#include "game/mechanics/disguise/PlayerHandler.h"

namespace Game::Player {

void PlayerHandler::Init() { _isPlayer = true; }

void PlayerHandler::SetPlayerStatus(::Game::Disguise::PlayerStatus playerStatus, bool isPlayer) {
  _playerStatus = playerStatus;
  _isPlayer = isPlayer;
  OnSetStatus.Invoke();
}

void PlayerHandler::KillEneny(Game::Watchers::Enemy* enemy) { OnKillEnemy.Invoke(enemy); }

void PlayerHandler::Death() { OnDeath.Invoke(); }

// The kill and death links stay until Clear.
void PlayerHandler::StageExit() { OnSetStatus.Clear(); }

void PlayerHandler::Clear() {
  OnSetStatus.Clear();
  OnKillEnemy.Clear();
  OnDeath.Clear();
}

}  // namespace Game::Player
