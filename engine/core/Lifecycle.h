#pragma once
// The lifecycle rules of objects and components in a live scene: which hooks
// run, in which order, when objects are activated, deactivated, created in a
// batch or destroyed. Used by GameObject, Component, Runtime and loaders.
#include <vector>

namespace Engine {

class Component;
class GameObject;

class Lifecycle {
 public:
  // While a guard lives, new objects and components get no hooks; the builder
  // then calls Awaken on the root it built (Instantiate and loaders do this).
  class BatchGuard {
   public:
    BatchGuard();
    ~BatchGuard();
    BatchGuard(const BatchGuard&) = delete;
    BatchGuard& operator=(const BatchGuard&) = delete;
  };
  static bool InBatch();

  // For every active object under `root` (itself included), parents before
  // children: the creation hooks not yet run, in component order, then the
  // enable hooks.
  static void Awaken(GameObject& root);
  // Awaken for several roots loaded together (a scene): the pre-creation
  // passes see all of them before the first root's creation hooks run.
  static void AwakenAll(const std::vector<GameObject*>& roots);
  // A pass that sees, before any creation hook of an awakening batch runs,
  // every component of the batch that is about to be created (in the order
  // their hooks will run). Subsystems use it to prepare what creation hooks
  // rely on (the navigation mesh of a level, its agents). Passes run in the
  // order they were added; adding one twice does nothing.
  using PreCreationPass = void (*)(const std::vector<Component*>& comingUp);
  static void AddPreCreationPass(PreCreationPass pass);
  // Disable hooks and routine stops for `objects` (which were active).
  static void Deactivate(const std::vector<GameObject*>& objects);
  // Pre-order list of `root`'s subtree, only objects active in hierarchy when
  // `activeOnly`.
  static std::vector<GameObject*> Subtree(GameObject& root, bool activeOnly);

  static void CreateAndEnable(Component& c);
  static void Enable(Component& c);
  static void Disable(Component& c);
};

}  // namespace Engine
