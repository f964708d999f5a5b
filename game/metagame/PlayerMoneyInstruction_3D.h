#pragma once
// PlayerMoneyInstruction_3D: a payment shown as world coins. The coins are
// created under the payer's start transform and handed over to the balance
// component's transform for their last leg. A coin is credited as soon as
// that last leg starts.
#include "engine/assets/Template.h"
#include "game/metagame/BasePlayerMoneyInstruction.h"
#include "game/metagame/PlayerMoneyVisual_3D.h"

namespace Game::Metagame::Instruction {

class PlayerMoneyInstruction_3D final : public BasePlayerMoneyInstruction {
 public:
  PlayerMoneyInstruction_3D(Engine::TemplateRef<PlayerMoneyVisual_3D> moneyPrefab, int maxMoneyVisual,
                            int minMoneyInVisual, PlayerMoneyController* owner);

 protected:
  Engine::Component* SpawnVisualMoney(int moneyCount, Engine::Transform* startLocation,
                                      Engine::Vector3 startArea) override;

 private:
  Engine::TemplateRef<PlayerMoneyVisual_3D> _moneyPrefab;
  Engine::Ref<Engine::Transform> playerMoneyControllerPosition;  // where the coins land
};

}  // namespace Game::Metagame::Instruction
