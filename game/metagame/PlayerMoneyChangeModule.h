#pragma once
// PlayerMoneyChangeModule: the payment record a paying component holds (the
// win screen, a bonus target). It says where the coins start (spawnMoneyBase:
// its world position for interface coins, the parent of world coins), how far
// they spread (spawnVisualArea, a box size), over how many seconds they are
// spawned (spawnTime) and which kind they are, and reports:
//   OnLastMoneySpawn          the last coin has been spawned (also when every
//                             coin was spawned inside the AddMoney call)
//   OnAddPlayerMoneyComplete  callbackDelay seconds after the payment's last
//                             coin has arrived; once per payment. An amount
//                             of 0 or less raises it at once, within the call,
//                             and pays nothing.
// Events keep every handler subscribed; the completion delay has no tween id.
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/metagame/LocationMode.h"

namespace Game::Metagame {
class PlayerMoneyController;
}

namespace Game::Metagame::Modules {

class PlayerMoneyChangeModule {
 public:
  Engine::Ref<Engine::Transform> spawnMoneyBase;
  Engine::Vector3 spawnVisualArea;
  float spawnTime = 0.0f;       // seconds
  float callbackDelay = 1.5f;   // seconds from the last arrival to completion
  LocationMode spawnLocationMode = LocationMode::UI;

  Engine::Event<> OnAddPlayerMoneyComplete;
  Engine::Event<> OnLastMoneySpawn;

  PlayerMoneyChangeModule();
  // Copies take the authoring fields and the remembered amount, not the
  // subscribers.
  PlayerMoneyChangeModule(const PlayerMoneyChangeModule& other);
  PlayerMoneyChangeModule& operator=(const PlayerMoneyChangeModule& other);

  void VisitFields(Engine::FieldVisitor& v);

  float SpawnTime() const { return spawnTime; }
  // Remembers an amount for AddMoney().
  void Init(int playerMoneyAdd) { _playerMoneyAdd = playerMoneyAdd; }
  void AddMoney();
  // Pays through the balance the global canvas publishes.
  void AddMoney(int playerMoneyAdd);
  // Pays through the given balance; a missing one falls back to the global
  // one (logged); with neither, the payment is logged and completes at once.
  void AddMoney(int playerMoneyAdd, PlayerMoneyController* playerMoneyController);

 private:
  void PlayerMoneyAddComplete();

  int _playerMoneyAdd = 0;
  // Callbacks hold a weak view of this, so a payment that outlives its
  // holder raises nothing.
  std::shared_ptr<PlayerMoneyChangeModule*> alive_;
};

}  // namespace Game::Metagame::Modules
