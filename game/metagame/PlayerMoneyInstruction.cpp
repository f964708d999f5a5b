/*
 * Creates one interface coin per spawn request, as a child of the balance, and routes its landing
 * back to the payment.
 */
#include "game/metagame/PlayerMoneyInstruction.h"

#include "game/metagame/PlayerMoneyController.h"

namespace Game::Metagame::Instruction {

PlayerMoneyInstruction::PlayerMoneyInstruction(Engine::TemplateRef<PlayerMoneyVisual> moneySpritePrefab,
                                               int maxMoneyVisual, int minMoneyInVisual,
                                               PlayerMoneyController* owner)
    : BasePlayerMoneyInstruction(maxMoneyVisual, minMoneyInVisual, owner),
      _moneySpritePrefab(std::move(moneySpritePrefab)),
      transform(owner ? &owner->GetTransform() : nullptr) {}

Engine::Component* PlayerMoneyInstruction::SpawnVisualMoney(int moneyCount, Engine::Transform* startLocation,
                                                            Engine::Vector3 startArea) {
  // The balance is both parent and destination, so without it no coin is made and null is
  // returned, just as for a missing template.
  Engine::Transform* parent = transform.Get();
  PlayerMoneyVisual* visual = parent ? _moneySpritePrefab.Instantiate(parent) : nullptr;
  if (!visual) return nullptr;
  // The zero vector is the landing point in the parent's space, which is the balance's own origin.
  visual->Init(startLocation, startArea, moneyCount, Engine::Vector3::Zero());
  Track(*visual);
  // The coin keeps this payment alive until it is gone.
  auto self = std::static_pointer_cast<PlayerMoneyInstruction>(shared_from_this());
  // shared_from_this above requires the payment to be owned by a shared_ptr, as the balance's
  // make_shared provides.
  visual->OnComplete.Subscribe([self](PlayerMoneyVisual* coin, int coins) { self->OnVisualComplete(coin, coins); },
                               visual);
  return visual;
}

}  // namespace Game::Metagame::Instruction
