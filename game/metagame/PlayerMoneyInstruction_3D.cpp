/*
 * Creates one world coin per spawn request under the payer's start transform and routes its credit
 * back to the payment.
 */
#include "game/metagame/PlayerMoneyInstruction_3D.h"

#include "game/metagame/PlayerMoneyController.h"

namespace Game::Metagame::Instruction {

PlayerMoneyInstruction_3D::PlayerMoneyInstruction_3D(Engine::TemplateRef<PlayerMoneyVisual_3D> moneyPrefab,
                                                     int maxMoneyVisual, int minMoneyInVisual,
                                                     PlayerMoneyController* owner)
    : BasePlayerMoneyInstruction(maxMoneyVisual, minMoneyInVisual, owner),
      _moneyPrefab(std::move(moneyPrefab)),
      playerMoneyControllerPosition(owner ? &owner->GetTransform() : nullptr) {}

Engine::Component* PlayerMoneyInstruction_3D::SpawnVisualMoney(int moneyCount, Engine::Transform* startLocation,
                                                               Engine::Vector3 startArea) {
  // The parent is the start, not the balance, so a missing balance does not prevent the spawn
  // here.
  PlayerMoneyVisual_3D* visual = _moneyPrefab.Instantiate(startLocation);
  if (!visual) return nullptr;
  // The destination may be null by now; the coin then stays under its start but is still credited.
  visual->Init(startArea, moneyCount, playerMoneyControllerPosition.Get());
  Track(*visual);
  auto self = std::static_pointer_cast<PlayerMoneyInstruction_3D>(shared_from_this());
  // The captured pointer keeps the payment alive for as long as the coin's event holds this
  // handler.
  visual->OnComplete.Subscribe([self](PlayerMoneyVisual_3D* coin, int coins) { self->OnVisualComplete(coin, coins); },
                               visual);
  return visual;
}

}  // namespace Game::Metagame::Instruction
