#pragma once
// TemplateWriter: writes a hierarchy (a live object or a loaded template) as
// a template file that loads back to the same objects and field values.
// References inside the hierarchy become paths from its root; references
// to other objects become scene references (their path from the scene root).
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonFieldWriter.h"

namespace Engine {

class GameObject;
class SceneRefs;

class TemplateWriter final : public FieldWriteContext {
 public:
  // `sceneRefs`: the template's placeholders, when writing a loaded template.
  explicit TemplateWriter(const GameObject& root, const SceneRefs* sceneRefs = nullptr)
      : root_(root), sceneRefs_(sceneRefs) {}

  nlohmann::json ToJson();
  // Indented JSON text.
  static std::string Write(const GameObject& root, const SceneRefs* sceneRefs = nullptr);

  nlohmann::json WriteObjectRef(const RefBase& ref, const RefTypeInfo& type) override;

 private:
  nlohmann::json ObjectJson(const GameObject& go);
  std::string RelativePath(const GameObject& go) const;

  const GameObject& root_;
  const SceneRefs* sceneRefs_;
};

}  // namespace Engine
