#pragma once
// ObjectBuilder: turns the objects of a template or scene file into objects
// of a scene without runtime (see content/README.md for the format). It
// reports every problem it meets and goes on, so one load lists them all;
// the caller discards the result when any error was found.
//
// References inside the file are paths: from the template's root (a
// template) or from the scene root (a scene). They are resolved once the
// whole file is built, nested templates included.
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetLoadContext.h"
#include "engine/assets/HolderContent.h"
#include "engine/assets/JsonFieldReader.h"

namespace Engine {

class Component;
class GameObject;
class Transform;

class ObjectBuilder final : public FieldReadContext {
 public:
  enum class Mode { Template, Scene };
  ObjectBuilder(AssetLoadContext& ctx, Mode mode);

  // Builds the file's document. Errors go to the context.
  void Build();
  HolderContent Take() { return std::move(out_); }

  void ReadObjectRef(RefBase& ref, const RefTypeInfo& type, const nlohmann::json& value,
                     const std::string& jsonPath) override;
  void ReadAssetRef(AssetRefBase& ref, const std::string& path, const std::string& jsonPath) override;
  void AfterReferences(std::function<void()> fn) override { afterReferences_.push_back(std::move(fn)); }

 private:
  struct Pending {
    RefBase* ref;
    const RefTypeInfo* type;
    std::string path;
    std::string component;
    std::string jsonPath;
  };

  GameObject* BuildObject(const nlohmann::json& node, Transform* parent, const std::string& jp, int depth, bool fileRoot);
  GameObject* BuildInstance(const nlohmann::json& node, Transform* parent, const std::string& jp, int depth,
                            bool fileRoot);
  void ApplyObjectKeys(GameObject& go, const nlohmann::json& node, const std::string& jp);
  void ReadTransform(GameObject& go, const nlohmann::json& node, const std::string& jp, bool allowType);
  void AddComponents(GameObject& go, const nlohmann::json& list, const std::string& jp);
  void AddChildren(GameObject& go, const nlohmann::json& list, const std::string& jp, int depth);
  void ApplyOverrides(GameObject& instance, const nlohmann::json& list, const std::string& jp);
  void ReadFields(Component& c, const nlohmann::json& fields, const std::string& jp);
  bool CheckKeys(const nlohmann::json& node, const std::string& jp, std::initializer_list<const char*> allowed,
                 const char* what);
  void ResolvePending();
  void Error(const std::string& jp, const std::string& message) { ctx_.Error(jp, message); }

  AssetLoadContext& ctx_;
  Mode mode_;
  HolderContent out_;
  std::vector<Pending> pending_;
  std::vector<std::function<void()>> afterReferences_;
  std::set<const Component*> overridden_;
};

}  // namespace Engine
