#pragma once
// WatcherSafety: the autoplay bot's reading of a stage's watcher — may the
// thief drop its disguise now and walk on in human form? It only reads the
// watcher; it never changes it.
//
// Safe means the watcher cannot find a thief in human form at this moment:
// there is no watcher, or the thief is outside its view volume, its search
// has nothing in view (status None), and its rotating part is still in the
// turn-away of the stage's start or faces away from the thief (more than 90
// degrees from it, seen from above).
#include <string>

#include "engine/core/Transform.h"
#include "game/watchers/Enemy.h"
#include "game/watchers/SearchModule.h"

namespace Game::Autoplay {

class WatcherSafety {
 public:
  struct Verdict {
    bool safe = false;
    std::string why;  // what the watcher does, for the bot's log: "is turned away", "sees the thief"
  };

  // `thief` is the thief's body (the object tagged "Player"); either may be null.
  static Verdict Judge(const Game::Watchers::Enemy* watcher, const Engine::Transform* thief);
  // The rule on a watcher's search module (null: a watcher without one).
  static Verdict Judge(const Game::Watchers::SearchModule* search, const Engine::Transform* thief);
  // The search module the watcher carries, or null.
  static const Game::Watchers::SearchModule* SearchOf(const Game::Watchers::Enemy& watcher);
};

}  // namespace Game::Autoplay
