#pragma once
// Enemy_Bonus: the target of a bonus stage, an innocent object or a person
// disguised as one. Death() is the thief's hit: the answer goes out at once
// (OnDead: true for a disguised person, the right hit; false for an innocent
// object), the visuals follow after their delay, and a knocked-down person
// pays its coins through playerMoneyChangeModule to the balance the stage
// handed over — once per target, however often the hit were repeated.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/mechanics/bonus/EnemyVisualModule_Bonus.h"
#include "game/metagame/PlayerMoneyChangeModule.h"
#include "game/metagame/PlayerMoneyController.h"

namespace Game::Bonus {

class Enemy_Bonus : public Engine::Component {
 public:
  // Authoring data.
  EnemyVisualModule_Bonus visualModule;
  Game::Metagame::Modules::PlayerMoneyChangeModule playerMoneyChangeModule;

  Engine::Event<bool> OnDead;

  bool IsTrueVisual() const { return visualModule.isTrueVisual; }
  bool IsDead() const { return _isDead; }

  void Init(Game::Metagame::PlayerMoneyController* playerMoneyController);
  void Death();
  void OnKillHuman(int coins);

  void VisitFields(Engine::FieldVisitor& v) override;

 private:
  Engine::Ref<Game::Metagame::PlayerMoneyController> _playerMoneyController;
  bool _isDead = false;
};

}  // namespace Game::Bonus
