#pragma once
// PlayerController: the thief of the main levels, one for every level of the
// mechanic. So far it carries what the mechanic drives — the level set-up,
// the start, the reset after a level and the end-of-level event; the walk,
// the stages and the disguises come with the player itself.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Game::Disguise {

class PlayerController : public Engine::Component {
 public:
  Engine::Event<bool> OnLevelComplete;  // true at the finish, false when caught

  // A level has been spawned.
  virtual void Init() {}
  // The level has started: the thief sets off.
  virtual void StartGame() {}
  // The level is unloaded: back to the start, per-level state dropped.
  virtual void ClearPlayer() {}
};

}  // namespace Game::Disguise
