/*
 * Starts a coin payment on a balance and turns that payment's events into the two its holder
 * listens to. The AddMoney overloads pass on to the last one, which settles on a balance, starts
 * interface or world coins and subscribes to the returned payment. Completion can be reached from
 * the last arrival or from the last spawn, and both lead to the same delayed event. Callbacks
 * reach the module through a weak token, so the holder may go away while coins still fly.
 */
#include "game/metagame/PlayerMoneyChangeModule.h"

#include <string>

#include "engine/tween/Tweens.h"
#include "game/common/DebugX.h"
#include "game/metagame/PlayerMoneyController.h"
#include "game/ui/GlobalCanvasController.h"

namespace Game::Metagame::Modules {

PlayerMoneyChangeModule::PlayerMoneyChangeModule() : alive_(std::make_shared<PlayerMoneyChangeModule*>(this)) {}

PlayerMoneyChangeModule::PlayerMoneyChangeModule(const PlayerMoneyChangeModule& other)
    : spawnMoneyBase(other.spawnMoneyBase),
      spawnVisualArea(other.spawnVisualArea),
      spawnTime(other.spawnTime),
      callbackDelay(other.callbackDelay),
      spawnLocationMode(other.spawnLocationMode),
      _playerMoneyAdd(other._playerMoneyAdd),
      alive_(std::make_shared<PlayerMoneyChangeModule*>(this)) {}

// alive_ is left alone: its token already points at this object, and payments started here keep
// reporting here after the assignment.
PlayerMoneyChangeModule& PlayerMoneyChangeModule::operator=(const PlayerMoneyChangeModule& other) {
  spawnMoneyBase = other.spawnMoneyBase;
  spawnVisualArea = other.spawnVisualArea;
  spawnTime = other.spawnTime;
  callbackDelay = other.callbackDelay;
  spawnLocationMode = other.spawnLocationMode;
  _playerMoneyAdd = other._playerMoneyAdd;
  return *this;
}

void PlayerMoneyChangeModule::VisitFields(Engine::FieldVisitor& v) {
  v.Field("spawnMoneyBase", spawnMoneyBase);
  v.Field("spawnVisualArea", spawnVisualArea);
  v.Field("spawnTime", spawnTime);
  v.Field("callbackDelay", callbackDelay);
  v.Field("spawnLocationMode", spawnLocationMode);
}

void PlayerMoneyChangeModule::AddMoney() { AddMoney(_playerMoneyAdd); }

void PlayerMoneyChangeModule::AddMoney(int playerMoneyAdd) {
  AddMoney(playerMoneyAdd, UI::GlobalCanvasController::PlayerMoneyController());
}

void PlayerMoneyChangeModule::AddMoney(int playerMoneyAdd, PlayerMoneyController* playerMoneyController) {
  // An amount of 0 or -5 skips both OnLastMoneySpawn and callbackDelay, so handlers must be
  // subscribed before the call.
  if (playerMoneyAdd <= 0) {
    OnAddPlayerMoneyComplete.Invoke();
    return;
  }
  // The fallback is looked up before the message is built, so the log can tell which of the two
  // cases occurred.
  if (!playerMoneyController) {
    playerMoneyController = UI::GlobalCanvasController::PlayerMoneyController();
    DebugX::ColorMessage(std::string("coin payment of ") + std::to_string(playerMoneyAdd) +
                             ": no balance set on the payer, " +
                             (playerMoneyController ? "paying to the global balance" : "and no global balance either"),
                         DebugX::ErrorColor);
  }
  if (!playerMoneyController) {
    // Nothing can take the coins; the payer must still be able to go on.
    OnAddPlayerMoneyComplete.Invoke();
    return;
  }

  std::shared_ptr<Instruction::BasePlayerMoneyInstruction> instruction;
  if (spawnLocationMode == LocationMode::World)
    instruction = playerMoneyController->AddMoney_3D(playerMoneyAdd, spawnMoneyBase.Get(), spawnVisualArea, spawnTime);
  else
    instruction = playerMoneyController->AddMoney(playerMoneyAdd, spawnMoneyBase.Get(), spawnVisualArea, spawnTime);

  // The instruction reports "nothing in flight" after every such arrival,
  // also while coins are still to be spawned; the payment is complete only
  // at the first such moment after its last spawn.
  std::weak_ptr<PlayerMoneyChangeModule*> weak = alive_;
  // Held weakly because the handler is stored in the payment's own event; a strong pointer there
  // would keep the payment alive through itself.
  std::weak_ptr<Instruction::BasePlayerMoneyInstruction> payment = instruction;
  instruction->OnAddComplete.Subscribe([weak, payment] {
    auto self = weak.lock();
    auto running = payment.lock();
    if (self && running && running->IsAllSpawned()) (*self)->PlayerMoneyAddComplete();
  });
  auto lastSpawn = [weak, payment] {
    auto self = weak.lock();
    if (!self) return;
    (*self)->OnLastMoneySpawn.Invoke();
    // With no coin in flight after the last spawn, no later arrival can report completion, so it
    // has to start here.
    auto running = payment.lock();
    if (running && running->VisualsInFlight() == 0) (*self)->PlayerMoneyAddComplete();
  };
  if (instruction->IsAllSpawned())
    lastSpawn();  // every coin was spawned inside the call above (a spawn time of 0)
  else
    instruction->OnLastMoneySpawn.Subscribe(lastSpawn);
}

void PlayerMoneyChangeModule::PlayerMoneyAddComplete() {
  std::weak_ptr<PlayerMoneyChangeModule*> weak = alive_;
  Engine::Tweens().NewSequence().Wait(callbackDelay).ThenCall([weak] {
    if (auto self = weak.lock()) (*self)->OnAddPlayerMoneyComplete.Invoke();
  });
}

}  // namespace Game::Metagame::Modules
