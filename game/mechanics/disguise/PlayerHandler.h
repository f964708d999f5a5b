#pragma once
// PlayerHandler: the thief as the watchers see it. It sits on the object
// whose collider is tagged "Player"; a watcher's sensors find it there, read
// the current form's visibility status and whether the thief is in human
// form, and follow OnSetStatus to judge the thief again after each change.
// A watcher also reports here that it was put out of action (KillEneny) or
// that it has caught the thief (Death); the thief's controller listens.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/mechanics/disguise/PlayerStatus.h"
#include "game/watchers/Enemy.h"

namespace Game::Player {

class PlayerHandler : public Engine::Component {
 public:
  Engine::Event<> OnSetStatus;                        // after every status change
  Engine::Event<Game::Watchers::Enemy*> OnKillEnemy;  // the thief put this watcher out of action
  Engine::Event<> OnDeath;                            // a watcher has caught the thief

  // The current form's visibility; Visible until the first change.
  ::Game::Disguise::PlayerStatus PlayerStatus() const { return _playerStatus; }
  // True while the thief is in human form, false while disguised.
  bool IsPlayer() const { return _isPlayer; }

  // A level has been spawned: the thief starts in human form.
  void Init();
  void SetPlayerStatus(::Game::Disguise::PlayerStatus playerStatus, bool isPlayer);
  // Called by a watcher that the thief put out of action.
  void KillEneny(Game::Watchers::Enemy* enemy);
  // Called by a watcher that caught the thief.
  void Death();
  // The thief left its stage: the watchers there stop following its form.
  void StageExit();
  // The level is unloaded: nobody follows the thief any more.
  void Clear();

 private:
  ::Game::Disguise::PlayerStatus _playerStatus = ::Game::Disguise::PlayerStatus::Visible;
  bool _isPlayer = false;
};

}  // namespace Game::Player
