#pragma once
// BasePlayerMoneyInstruction: one payment in flight, shared by the interface
// and world variants. It splits the amount into a bounded number of coin
// visuals, spawns them one after another over the payment's spawn time (a
// routine on the balance component), collects their arrivals and reports:
//   OnOneVisualComplete(coins)  a coin visual has arrived with its coins
//   OnLastMoneySpawn            the last coin has been spawned
//   OnAddComplete               an arrival has left no coin in flight (again
//                               after each such arrival)
// Split for N coins: c = min(maxMoneyVisual, N / minMoneyInVisual), at least
// one visual; p = N / c coins per visual; visuals of p coins until the rest,
// the last one carrying what remains. Every coin of the amount is carried.
//
// Owned by shared pointers: the caller's, the spawning routine's and each
// coin's, so it lives until its last coin is gone and no longer.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace Game::Metagame {
class PlayerMoneyController;
}

namespace Game::Metagame::Instruction {

class BasePlayerMoneyInstruction : public std::enable_shared_from_this<BasePlayerMoneyInstruction> {
 public:
  virtual ~BasePlayerMoneyInstruction() = default;
  BasePlayerMoneyInstruction(const BasePlayerMoneyInstruction&) = delete;
  BasePlayerMoneyInstruction& operator=(const BasePlayerMoneyInstruction&) = delete;

  Engine::Event<int> OnOneVisualComplete;
  Engine::Event<> OnAddComplete;
  Engine::Event<> OnLastMoneySpawn;

  // Starts the payment: an amount of 0 raises OnAddComplete at once; a
  // positive one spawns its first coin within this call (all of them when
  // `time` is 0). Seconds for `time`; `startArea` is the spread box size.
  void AddMoney(int moneyCount, Engine::Transform* startLocation, Engine::Vector3 startArea, float time);

  // True once OnLastMoneySpawn has been raised.
  bool IsAllSpawned() const { return _isAllSpawned; }
  // Coin visuals spawned and not yet arrived.
  size_t VisualsInFlight() const { return allVisuals.size(); }

  struct Split {
    int visualCount = 0;    // c
    int moneyInVisual = 0;  // p
  };
  static Split SplitMoney(int moneyCount, int maxMoneyVisual, int minMoneyInVisual);

 protected:
  BasePlayerMoneyInstruction(int maxMoneyVisual, int minMoneyInVisual, PlayerMoneyController* owner);

  // Creates one coin carrying `moneyCount` coins and has it report to
  // OnVisualComplete; null when no coin could be created.
  virtual Engine::Component* SpawnVisualMoney(int moneyCount, Engine::Transform* startLocation,
                                              Engine::Vector3 startArea) = 0;
  void Track(Engine::Component& visual) { allVisuals.emplace_back(&visual); }
  void OnVisualComplete(Engine::Component* completedVisual, int moneyCount);

  int _maxMoneyVisual;
  int _minMoneyInVisual;
  Engine::Ref<PlayerMoneyController> _owner;

 private:
  static Engine::Routine SpawnVisualCorrutine(std::shared_ptr<BasePlayerMoneyInstruction> self, int moneyCount,
                                              Engine::Ref<Engine::Transform> startLocation,
                                              Engine::Vector3 startArea, float time);
  void SpawnOne(int moneyCount, Engine::Transform* startLocation, Engine::Vector3 startArea);

  std::vector<Engine::Ref<Engine::Component>> allVisuals;
  bool _isAllSpawned = false;
};

}  // namespace Game::Metagame::Instruction
