/*
 * Answers whether the thief may drop its disguise, together with the reason for the log. One form
 * of Judge settles a missing watcher and hands its search module to the other, where the first
 * matching test decides. Sight and search status come before the turn-away, so a watcher that has
 * found the thief is unsafe even while turned away.
 */
#include "game/autoplay/WatcherSafety.h"

namespace Game::Autoplay {

using Game::Watchers::SearchModule;

WatcherSafety::Verdict WatcherSafety::Judge(const Game::Watchers::Enemy* watcher, const Engine::Transform* thief) {
  if (!watcher) return {true, "is absent"};
  return Judge(SearchOf(*watcher), thief);
}

const SearchModule* WatcherSafety::SearchOf(const Game::Watchers::Enemy& watcher) { return &watcher.searchModule; }

WatcherSafety::Verdict WatcherSafety::Judge(const SearchModule* search, const Engine::Transform* thief) {
  if (!search) return {true, "has no senses yet"};
  if (const Game::Watchers::EnemyFieldOfView* view = search->fieldOfView.Get(); view && view->IsPlayerInside())
    return {false, "sees the thief"};
  switch (search->Status()) {
    case SearchModule::StatusSearch::FoundSmth: return {false, "is checking the thief"};
    case SearchModule::StatusSearch::FoundPlayer: return {false, "has found the thief"};
    case SearchModule::StatusSearch::None: break;
  }
  if (search->IsTurnAway()) return {true, "is turned away"};
  const Engine::Transform* part = search->baseTarget.Get();
  if (!part || !thief) return {true, "has the thief out of view"};  // nothing turns: the view volume alone decides
  Engine::Vector3 facing = part->Forward(), toThief = thief->Position() - part->Position();
  facing.y = toThief.y = 0;
  // Exactly 90 degrees is unsafe: facing (0, 0, 1), a thief offset by (3, 0, 0) gives 0, while (3,
  // 0, -1) gives -1 and is safe.
  if (Engine::Vector3::Dot(facing, toThief) < 0) return {true, "looks away from the thief"};
  return {false, "looks toward the thief"};
}

}  // namespace Game::Autoplay
