#include "engine/assets/AssetTypes.h"

#include <cstdlib>

#include "engine/assets/MethodRegistry.h"
#include "engine/core/ActionRegistry.h"

#include "engine/assets/AssetLoadContext.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/assets/ImageData.h"
#include "engine/assets/MethodRegistry.h"
#include "engine/assets/ObjectBuilder.h"
#include "engine/assets/SceneAsset.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"

namespace Engine {
namespace {

template <class T>
std::shared_ptr<void> BuildHierarchy(AssetLoadContext& ctx, ObjectBuilder::Mode mode) {
  ObjectBuilder builder(ctx, mode);
  builder.Build();
  HolderContent content = builder.Take();
  if (!ctx.errors.empty()) return nullptr;  // the holder scene and all it built go here
  if (mode == ObjectBuilder::Mode::Template && content.roots.empty()) return nullptr;
  return std::make_shared<T>(ctx.path, std::move(content));
}

}  // namespace

namespace {
// Click lists and clip events name "method" on "component" (or on any
// component of the target); their argument is text, read by the method's kind.
int InvokeThroughMethodRegistry(GameObject& target, std::string_view component, std::string_view method,
                                const std::string& argument) {
  std::vector<std::string> types;
  if (!component.empty()) types.emplace_back(component);
  else
    for (const auto& c : target.Components()) types.push_back(c->Type().name);
  types.emplace_back("GameObject");
  for (const std::string& type : types) {
    const MethodRegistry::Method* m = MethodRegistry::Find(type + "." + std::string(method));
    if (!m) continue;
    Object* self = m->pick(target);
    if (!self) continue;
    MethodArgument a;
    a.stringValue = argument;
    a.boolValue = argument == "true" || argument == "1";
    a.intValue = static_cast<int32_t>(std::strtol(argument.c_str(), nullptr, 10));
    a.floatValue = std::strtof(argument.c_str(), nullptr);
    m->call(*self, a);
    return 1;
  }
  return 0;
}
}  // namespace

void RegisterAssetTypes() {
  ActionRegistry::SetFallback(InvokeThroughMethodRegistry);
  AssetLoaders::Register(AssetKind{"template", &typeid(Template), {}, [](AssetLoadContext& ctx) {
                                     return BuildHierarchy<Template>(ctx, ObjectBuilder::Mode::Template);
                                   }});
  AssetLoaders::Register(AssetKind{"scene", &typeid(SceneAsset), {}, [](AssetLoadContext& ctx) {
                                     return BuildHierarchy<SceneAsset>(ctx, ObjectBuilder::Mode::Scene);
                                   }});
  AssetLoaders::Register(AssetKind{"image", &typeid(ImageData), {".png", ".jpg", ".jpeg"},
                                   [](AssetLoadContext& ctx) -> std::shared_ptr<void> {
                                     std::string why;
                                     auto image = ImageData::Decode(ctx.bytes, why);
                                     if (!image) ctx.Error("", why);
                                     return image;
                                   }});
  MethodRegistry::Register<GameObject>("GameObject", "SetActive", &GameObject::SetActive);
}

}  // namespace Engine
