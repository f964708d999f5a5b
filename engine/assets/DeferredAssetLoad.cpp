/*
 * Loads the asset on the first Resolve and keeps the result, null included, so a failed load is
 * not repeated.
 */
#include "engine/assets/DeferredAssetLoad.h"

#include "engine/assets/AssetDatabase.h"

namespace Engine {

const std::shared_ptr<void>& DeferredAssetLoad::Resolve() {
  if (tried_) return asset_;
  // Set before loading, so a Resolve reached again during the load returns null instead of
  // recursing.
  tried_ = true;
  if (std::shared_ptr<AssetDatabase*> database = database_.lock()) asset_ = (*database)->LoadDeferred(request_);
  return asset_;
}

}  // namespace Engine
