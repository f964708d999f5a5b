/*
 * Runs the authoring rules over one template and collects what breaks them as findings. Rigs,
 * speeds and watcher settings are checked on whatever template comes in; then the run works out
 * which watchers count as placed, and stops if there are none. Otherwise it checks pickers, builds
 * one navigation mesh and uses it for the watchers' placement and the level's route.
 */
#include "game/LevelContentCheck.h"

#include <memory>
#include <set>
#include <string>

#include "engine/anim/RigBuilder.h"
#include "engine/assets/ContentChecks.h"
#include "engine/assets/ContentFindings.h"
#include "engine/assets/Template.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshSurface.h"
#include "game/mechanics/disguise/DisguiseContentRules.h"
#include "game/mechanics/disguise/MainMechanicLevel.h"
#include "game/mechanics/disguise/Stage.h"
#include "game/watchers/Enemy.h"
#include "game/watchers/WatcherContentRules.h"

namespace Game {
namespace {

using Disguise::DisguiseContentRules;
using Watchers::WatcherContentRules;

// The level's mesh, built from its surface's geometry and settings without
// touching the template (null without a surface, or with a finding when
// nothing walkable comes out).
std::unique_ptr<Engine::NavMesh> BuildLevelMesh(const Engine::GameObject& root, Engine::ContentFindings& out) {
  const auto* surface = root.GetComponentInChildren<Engine::NavMeshSurface>(true);
  if (!surface) return nullptr;
  std::string why;
  std::unique_ptr<Engine::NavMesh> mesh =
      Engine::NavMeshBuilder::Build(surface->CollectGeometry(), surface->Settings(), &why);
  // A failed build is reported once here; the caller then goes on with a null mesh.
  if (!mesh)
    out.Add(surface->GetGameObject(), "NavMeshSurface",
            "builds no navigation mesh (" + why + "): give the level walkable floor under its surface");
  return mesh;
}

void CheckRigBuilders(const Engine::GameObject& root, Engine::ContentFindings& out) {
  for (const Engine::RigBuilder* rig : root.GetComponentsInChildren<Engine::RigBuilder>(true))
    if (rig->layers.empty())
      out.Add(rig->GetGameObject(), "RigBuilder.layers",
              "a rig builder needs a layer (its first layer's weight is faded out on a knock-out or catch): add one");
}

}  // namespace

void LevelContentCheck::Register() { Engine::ContentChecks::Register("level rules", &LevelContentCheck::Run); }

void LevelContentCheck::Run(const Engine::Template& level, Engine::ContentFindings& out) {
  const Engine::GameObject& root = level.Root();
  CheckRigBuilders(root, out);
  DisguiseContentRules::CheckSpeeds(root, out);
  std::vector<Watchers::Enemy*> watchers = root.GetComponentsInChildren<Watchers::Enemy>(true);
  for (const Watchers::Enemy* enemy : watchers) WatcherContentRules::CheckSettings(*enemy, out);

  const auto* mainLevel = root.GetComponent<Disguise::MainMechanicLevel>();
  // With a main level on the root, every watcher found counts; without one, only those that a
  // stage names. A template with two watchers and one stage naming the first gives a set of one.
  std::set<const Watchers::Enemy*> placed;
  if (mainLevel) placed.insert(watchers.begin(), watchers.end());
  std::vector<Disguise::Stage*> stages = root.GetComponentsInChildren<Disguise::Stage>(true);
  for (const Disguise::Stage* stage : stages)
    if (const Watchers::Enemy* enemy = stage->enemy.Get()) placed.insert(enemy);
  if (placed.empty()) return;  // a building block or a lone watcher: the level completes it

  // Without a main level, a stage that names no watcher has its picker skipped, even when another
  // stage in the template names one.
  for (const Disguise::Stage* stage : stages)
    if (mainLevel || stage->enemy.Get()) DisguiseContentRules::CheckPicker(*stage, out);
  std::unique_ptr<Engine::NavMesh> mesh = BuildLevelMesh(root, out);
  // The mesh may be null here, so it goes as a pointer and CheckPlacement has to cope with that.
  // The route check below takes a reference and so runs only with a mesh.
  for (const Watchers::Enemy* enemy : watchers)
    if (placed.count(enemy)) WatcherContentRules::CheckPlacement(*enemy, mesh.get(), out);
  if (mainLevel && mesh) DisguiseContentRules::CheckRoute(*mainLevel, *mesh, out);
}

}  // namespace Game
