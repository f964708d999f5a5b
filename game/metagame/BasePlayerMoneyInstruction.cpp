/*
 * Pays out an amount as a series of coin visuals and reports their progress. AddMoney hands the
 * work to a routine on the owner, which asks the derived class for one visual at a time through
 * SpawnVisualMoney; each arrival comes back through OnVisualComplete. The list allVisuals, filled
 * through Track, holds the visuals under way and decides when OnAddComplete is raised.
 */
#include "game/metagame/BasePlayerMoneyInstruction.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "game/common/DebugX.h"
#include "game/metagame/PlayerMoneyController.h"

namespace Game::Metagame::Instruction {

BasePlayerMoneyInstruction::BasePlayerMoneyInstruction(int maxMoneyVisual, int minMoneyInVisual,
                                                       PlayerMoneyController* owner)
    : _maxMoneyVisual(maxMoneyVisual), _minMoneyInVisual(minMoneyInVisual), _owner(owner) {}

BasePlayerMoneyInstruction::Split BasePlayerMoneyInstruction::SplitMoney(int moneyCount, int maxMoneyVisual,
                                                                         int minMoneyInVisual) {
  // A divisor below 1 is bad content; it would divide by zero.
  int divisor = std::max(1, minMoneyInVisual);
  // Amounts below the divisor would give no visual at all and nothing could
  // carry their coins: they go as one visual.
  int visuals = std::max(1, std::min(maxMoneyVisual, moneyCount / divisor));
  // For 103 coins with limits 10 and 5 this gives min(10, 20) = 10 visuals of 10 coins; the
  // remaining 3 travel in one more, so visualCount sets size and pace rather than the exact number
  // spawned. A positive amount gives at least 1 coin per visual, which the spawning loop needs in
  // order to end.
  return Split{visuals, moneyCount / visuals};
}

void BasePlayerMoneyInstruction::AddMoney(int moneyCount, Engine::Transform* startLocation,
                                          Engine::Vector3 startArea, float time) {
  if (moneyCount == 0) {
    OnAddComplete.Invoke();
    return;
  }
  PlayerMoneyController* owner = _owner.Get();
  if (!owner) {
    DebugX::ColorMessage("coin payment of " + std::to_string(moneyCount) + ": the balance component is gone",
                         DebugX::ErrorColor);
    return;
  }
  // shared_from_this requires that a shared_ptr already holds this object; the copy passed on
  // keeps it alive while the routine waits.
  owner->StartRoutine(SpawnVisualCorrutine(shared_from_this(), moneyCount, Engine::Ref<Engine::Transform>(startLocation),
                                           startArea, time));
}

Engine::Routine BasePlayerMoneyInstruction::SpawnVisualCorrutine(std::shared_ptr<BasePlayerMoneyInstruction> self,
                                                                 int moneyCount,
                                                                 Engine::Ref<Engine::Transform> startLocation,
                                                                 Engine::Vector3 startArea, float time) {
  const Split split = SplitMoney(moneyCount, self->_maxMoneyVisual, self->_minMoneyInVisual);
  const bool timed = std::fabs(time) > 1e-6f;
  // 2 seconds for 10 visuals give 0.2. The wait also follows the last coin, so in a timed payment
  // OnLastMoneySpawn comes one interval after it.
  const float interval = time / static_cast<float>(split.visualCount);
  for (int rest = moneyCount; rest > 0; rest -= split.moneyInVisual) {
    // A start transform that went away meanwhile leaves the coins at the balance.
    self->SpawnOne(std::min(rest, split.moneyInVisual), startLocation.Get(), startArea);
    if (timed) co_await Engine::Wait::Seconds{interval};
  }
  // Set before the event, so its listeners already read IsAllSpawned as true.
  self->_isAllSpawned = true;
  self->OnLastMoneySpawn.Invoke();
}

void BasePlayerMoneyInstruction::SpawnOne(int moneyCount, Engine::Transform* startLocation, Engine::Vector3 startArea) {
  if (SpawnVisualMoney(moneyCount, startLocation, startArea)) return;
  // No coin to fly (missing template): its coins are credited at once, so
  // the payment still adds up.
  PlayerMoneyController* owner = _owner.Get();
  DebugX::ColorMessage("coin payment on \"" + (owner ? owner->GetGameObject().Name() : std::string("?")) +
                           "\": no coin template to spawn, " + std::to_string(moneyCount) + " coins credited at once",
                       DebugX::ErrorColor);
  // With null no entry leaves allVisuals, yet the coins are still reported.
  OnVisualComplete(nullptr, moneyCount);
}

void BasePlayerMoneyInstruction::OnVisualComplete(Engine::Component* completedVisual, int moneyCount) {
  // Reported before the completion check, so a listener to OnAddComplete finds the arrived coins
  // already announced. If a coin arrives before the next one spawns, the list runs empty in
  // between, so OnAddComplete alone does not mark the end of the payment.
  OnOneVisualComplete.Invoke(moneyCount);
  if (completedVisual) {
    auto it = std::find_if(allVisuals.begin(), allVisuals.end(),
                           [completedVisual](const Engine::Ref<Engine::Component>& v) { return v == completedVisual; });
    if (it != allVisuals.end()) allVisuals.erase(it);
  }
  if (allVisuals.empty()) OnAddComplete.Invoke();
}

}  // namespace Game::Metagame::Instruction
