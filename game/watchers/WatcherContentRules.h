#pragma once
// Authoring rules of a watcher that loading alone cannot check, for the
// content validator. Its own settings hold in any template; where it stands
// (a level, or a stage that names it) its patrol must also be walkable.
namespace Engine {
class ContentFindings;
class NavMesh;
}  // namespace Engine

namespace Game::Watchers {

class Enemy;

class WatcherContentRules {
 public:
  // The times that have no default are set and every speed is positive.
  static void CheckSettings(const Enemy& enemy, Engine::ContentFindings& out);
  // It has a patrol point, the first one has turn-away points, and (with the
  // level's mesh) every point it walks to or looks at lies within the
  // patrol's arrival distance of the mesh.
  static void CheckPlacement(const Enemy& enemy, const Engine::NavMesh* mesh, Engine::ContentFindings& out);
};

}  // namespace Game::Watchers
