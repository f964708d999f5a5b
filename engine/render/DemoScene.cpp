/*
 * Loads the demo scene file through the runtime's asset database and returns the loader's result.
 */
#include "engine/render/DemoScene.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneAsset.h"
#include "engine/core/Runtime.h"

namespace Engine {

bool DemoScene::Load(Runtime& runtime) {
  return SceneAsset::Load(runtime.Get<AssetDatabase>(), kPath, runtime.GetScene());
}

}  // namespace Engine
