#pragma once
// Objects built from a file into a scene of their own that has no runtime,
// so they never receive hooks; templates and scenes are copied out of it.
#include <memory>
#include <vector>

#include "engine/assets/SceneRefs.h"
#include "engine/core/Scene.h"

namespace Engine {

class GameObject;

struct HolderContent {
  std::unique_ptr<Scene> holder;
  std::vector<GameObject*> roots;
  SceneRefs sceneRefs;
};

}  // namespace Engine
