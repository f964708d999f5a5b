#pragma once
// EnemyTriggerModule: the watcher's body volume. A collider tagged "Player"
// entering it is the thief's touch: IsOnPlayer is set and OnEnterPlayer
// raised with the thief's PlayerHandler; leaving clears IsOnPlayer. Other
// colliders are ignored.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Engine {
class Collider;
}
namespace Game::Player {
class PlayerHandler;
}

namespace Game::Watchers {

class EnemyTriggerModule : public Engine::Component {
 public:
  Engine::Event<Game::Player::PlayerHandler*> OnEnterPlayer;

  // The thief touches the watcher now.
  bool IsOnPlayer() const { return _isOnPlayer; }

  void OnTriggerEntered(Engine::Collider& other) override;
  void OnTriggerExited(Engine::Collider& other) override;

 private:
  bool _isOnPlayer = false;
};

}  // namespace Game::Watchers
