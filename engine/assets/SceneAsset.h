#pragma once
// SceneAsset: a loaded scene file, its root objects kept in a scene without
// runtime. LoadInto copies all of them into a live scene as one hierarchy:
// references between the file's objects (also across roots) are remapped
// to the copies, scene references resolve against the target scene, and
// every creation hook of the copies runs before any first-frame hook.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/HolderContent.h"

namespace Engine {

class AssetDatabase;

class SceneAsset {
 public:
  SceneAsset(std::string path, HolderContent content);
  ~SceneAsset();
  SceneAsset(const SceneAsset&) = delete;
  SceneAsset& operator=(const SceneAsset&) = delete;

  const std::string& Path() const { return path_; }
  const std::vector<GameObject*>& Roots() const { return content_.roots; }
  // The loaded objects (a scene without runtime), for looking paths up.
  const Scene& Objects() const { return *content_.holder; }

  // Returns the copied roots, in file order.
  std::vector<GameObject*> LoadInto(Scene& scene) const;

  // Loads the scene file `path` into `scene`. False when the file does not
  // load (errors logged); the scene is then left untouched.
  static bool Load(AssetDatabase& db, std::string_view path, Scene& scene);

 private:
  std::string path_;
  HolderContent content_;
};

}  // namespace Engine
