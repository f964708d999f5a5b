/*
 * Copies a loaded scene's roots into a target scene in three steps: clone, fix references, awaken.
 * One clone map spans all roots, which is what lets a reference from one root to another be
 * remapped.
 */
#include "engine/assets/SceneAsset.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/RefPass.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Lifecycle.h"

namespace Engine {

SceneAsset::SceneAsset(std::string path, HolderContent content) : path_(std::move(path)), content_(std::move(content)) {}
SceneAsset::~SceneAsset() = default;

std::vector<GameObject*> SceneAsset::LoadInto(Scene& scene) const {
  CloneMap map;
  std::vector<GameObject*> copies;
  {
    Lifecycle::BatchGuard batch;
    for (GameObject* root : content_.roots) copies.push_back(CloneHierarchy(*root, scene, nullptr, map));
    // Each copy remapped its own references; one more pass catches those that
    // point into a root copied after it.
    for (GameObject* copy : copies)
      RefPass::Run(*copy, [&map](RefBase& ref, const RefTypeInfo&) {
        // An id that is not in the map stays as it is: it was remapped already, or it is a scene
        // placeholder handled below.
        auto it = map.find(ref.Id());
        if (it != map.end()) ref.SetId(it->second->Id());
      });
    for (GameObject* copy : copies) content_.sceneRefs.Resolve(*copy, scene);
  }
  // Runs after the batch guard's scope has closed and all references are set, so hooks see
  // finished links.
  Lifecycle::AwakenAll(copies);
  return copies;
}

bool SceneAsset::Load(AssetDatabase& db, std::string_view path, Scene& scene) {
  std::shared_ptr<SceneAsset> asset = db.Load<SceneAsset>(path);
  if (!asset) return false;
  asset->LoadInto(scene);
  return true;
}

}  // namespace Engine
