#include "game/autoplay/WatcherSafety.h"

namespace Game::Autoplay {

WatcherSafety::Verdict WatcherSafety::Judge(const Game::Watchers::Enemy* watcher, const Engine::Transform* thief) {
  if (!watcher) return {true, "is absent"};
  (void)thief;
  // The watcher of today has no view volume, search status or rotating part
  // to read: nothing it does can catch a thief in human form on sight.
  return {true, "has no senses yet"};
}

}  // namespace Game::Autoplay
