#pragma once
// The game's content check for the validator: runs the authoring rules of
// the disguise mechanic and of the watchers on a template. Settings rules
// hold in every template; placement rules apply to what a level or a
// finished stage relies on: every watcher of a level (a template whose root
// carries a MainMechanicLevel), and the watcher a stage names. Patrol points
// and stage targets are checked on the navigation mesh the level's
// NavMeshSurface builds, the way the game builds it when the level loads.
namespace Engine {
class ContentFindings;
class Template;
}  // namespace Engine

namespace Game {

class LevelContentCheck {
 public:
  // Registers Run with the engine's content checks.
  static void Register();
  static void Run(const Engine::Template& level, Engine::ContentFindings& out);
};

}  // namespace Game
