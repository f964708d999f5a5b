#pragma once
// PlayerMoneyInstruction: a payment shown as interface coins. The coins are
// created under the balance component's transform, start at the payer's
// world position and land on the balance (local origin). A coin is credited
// when it lands.
#include "engine/assets/Template.h"
#include "game/metagame/BasePlayerMoneyInstruction.h"
#include "game/metagame/PlayerMoneyVisual.h"

namespace Game::Metagame::Instruction {

class PlayerMoneyInstruction final : public BasePlayerMoneyInstruction {
 public:
  PlayerMoneyInstruction(Engine::TemplateRef<PlayerMoneyVisual> moneySpritePrefab, int maxMoneyVisual,
                         int minMoneyInVisual, PlayerMoneyController* owner);

 protected:
  Engine::Component* SpawnVisualMoney(int moneyCount, Engine::Transform* startLocation,
                                      Engine::Vector3 startArea) override;

 private:
  Engine::TemplateRef<PlayerMoneyVisual> _moneySpritePrefab;
  Engine::Ref<Engine::Transform> transform;  // the balance: parent and destination of the coins
};

}  // namespace Game::Metagame::Instruction
