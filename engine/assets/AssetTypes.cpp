/*
 * Registers the template, scene and image kinds, and the core methods that content may call.
 * Templates and scenes share one build through ObjectBuilder, while images are decoded from the
 * file's bytes. This must run before such files are loaded: an unknown kind is an error, and the
 * database caches failures.
 */
#include "engine/assets/AssetTypes.h"

#include "engine/assets/AssetLoadContext.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/assets/ImageData.h"
#include "engine/assets/MethodRegistry.h"
#include "engine/assets/ObjectBuilder.h"
#include "engine/assets/SceneAsset.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogMessage.h"

namespace Engine {
namespace {

template <class T>
std::shared_ptr<void> BuildHierarchy(AssetLoadContext& ctx, ObjectBuilder::Mode mode) {
  ObjectBuilder builder(ctx, mode);
  builder.Build();
  HolderContent content = builder.Take();
  if (!ctx.errors.empty()) return nullptr;  // the holder scene and all it built go here
  // No error is added here, so the database supplies its own message for a null result. A scene
  // without roots passes.
  if (mode == ObjectBuilder::Mode::Template && content.roots.empty()) return nullptr;
  return std::make_shared<T>(ctx.path, std::move(content));
}

}  // namespace

void RegisterAssetTypes() {
  AssetLoaders::Register(AssetKind{"template", &typeid(Template), {}, [](AssetLoadContext& ctx) {
                                     return BuildHierarchy<Template>(ctx, ObjectBuilder::Mode::Template);
                                   }});
  AssetLoaders::Register(AssetKind{"scene", &typeid(SceneAsset), {}, [](AssetLoadContext& ctx) {
                                     return BuildHierarchy<SceneAsset>(ctx, ObjectBuilder::Mode::Scene);
                                   }});
  // Having extensions makes this a file kind, found by ending and never by a "kind" key. The
  // endings must be lower case to match.
  AssetLoaders::Register(AssetKind{"image", &typeid(ImageData), {".png", ".jpg", ".jpeg"},
                                   [](AssetLoadContext& ctx) -> std::shared_ptr<void> {
                                     std::string why;
                                     auto image = ImageData::Decode(ctx.bytes, why);
                                     if (!image) ctx.Error("", why);
                                     return image;
                                   }});
  // The methods of core types that content may call (the core layer sits
  // below the registry).
  MethodRegistry::Register<GameObject>("GameObject", "SetActive", &GameObject::SetActive);
  MethodRegistry::Register<LogMessage>("LogMessage", "Write", &LogMessage::Write);
}

}  // namespace Engine
