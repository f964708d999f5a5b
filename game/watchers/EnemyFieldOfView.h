#pragma once
// EnemyFieldOfView: a watcher's view volume (a trigger collider on the same
// object). Every physics step in which a collider tagged "Player" stays
// inside, it raises OnFindPlayer with the thief's PlayerHandler — but only
// while active. Leaving the volume raises nothing.
//
// The search module switches reporting on when it is initialised and hears
// the reports once the search starts; Disable() deactivates the volume's
// object, which ends the reports for good.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Engine {
class Collider;
}
namespace Game::Player {
class PlayerHandler;
}

namespace Game::Watchers {

class EnemyFieldOfView : public Engine::Component {
 public:
  Engine::Event<Game::Player::PlayerHandler*> OnFindPlayer;

  void SetActive(bool isActive) { _isActive = isActive; }
  bool IsActive() const { return _isActive; }
  // Deactivates this volume's object; nothing here activates it again.
  void Disable();
  // A "Player"-tagged collider is inside the volume now (whether or not the
  // reports are on). For the autoplay bot and tests.
  bool IsPlayerInside() const;

  void OnTriggerEntered(Engine::Collider& other) override;
  void OnTriggerStaying(Engine::Collider& other) override;
  void OnTriggerExited(Engine::Collider& other) override;
  void OnDisabled() override;

 private:
  static bool IsPlayer(const Engine::Collider& other);

  bool _isActive = true;
  // "Player" colliders that entered and have not left. A collider switched
  // off inside the volume sends no exit, so the test also looks at whether
  // each one is still on.
  std::vector<Engine::Ref<Engine::Collider>> _playersInside;
};

}  // namespace Game::Watchers
