#pragma once
// BonusTactic: what the autoplay bot does in a bonus level. It may read
// which target is which: playing to win it hits every thief hiding in a
// disguise and lets every innocent object pass; playing to lose it hits the
// innocent objects and lets the hidden thieves pass. It answers with the hit
// button to tap (when the button is up and takes a press) or none, and logs
// each decision once as "autoplay: bonus stage N: ...".
#include <string>

#include "engine/core/Ref.h"
#include "game/autoplay/StageTactic.h"

namespace Engine {
class GameObject;
}

namespace Game::Bonus {
class BonusMechanic;
class Stage_Bonus;
}  // namespace Game::Bonus

namespace Game::Autoplay {

class BonusTactic {
 public:
  explicit BonusTactic(Goal goal) : _goal(goal) {}

  // The hit button to tap now, or null.
  Engine::GameObject* Decide(Game::Bonus::BonusMechanic& mechanic);

  // Whether the goal hits a target that is (true) or is not an innocent object.
  bool WantsHit(bool isInnocent) const { return (_goal == Goal::Win) != isInnocent; }

 private:
  void Say(const std::string& text);

  Goal _goal;
  Engine::Ref<Game::Bonus::Stage_Bonus> _stage;  // the stage decided on last
  std::string _lastSaid;
};

}  // namespace Game::Autoplay
