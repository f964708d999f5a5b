#pragma once
// Template: a loaded hierarchy of objects (a template file), kept in a scene
// without runtime. Instantiating copies it with the same rules as cloning a
// live object: references inside the template are remapped to the copy,
// scene references are resolved in the target scene, the copy keeps the
// template's local transform values under the parent, and the creation and
// enable hooks run before Instantiate returns (for a live target scene).
//
// Load one with AssetDatabase::Load<Template>("templates/Enemy.json"), or
// hold one in a field: AssetRef<Template>, or TemplateRef<T> when the root
// must carry a T component (checked at load).
#include <memory>
#include <string>

#include "engine/assets/CheckedAssetRef.h"
#include "engine/assets/HolderContent.h"
#include "engine/core/AssetRef.h"
#include "engine/core/GameObject.h"

namespace Engine {

class Template {
 public:
  Template(std::string path, HolderContent content);
  ~Template();
  Template(const Template&) = delete;
  Template& operator=(const Template&) = delete;

  const std::string& Path() const { return path_; }
  // The loaded root. Read it; do not change it (every later copy would change).
  GameObject& Root() const { return *content_.roots.front(); }
  const SceneRefs& GetSceneRefs() const { return content_.sceneRefs; }

  // Under `parent`, or at the root of the current runtime's scene.
  GameObject* Instantiate(Transform* parent = nullptr) const;
  // Placed at a world pose.
  GameObject* Instantiate(Vector3 position, Quaternion rotation, Transform* parent = nullptr) const;
  // Into a given scene (live or not); `parent` must belong to it.
  GameObject* InstantiateIn(Scene& scene, Transform* parent = nullptr) const;
  // The copy's root component of type T (null when the root has none).
  template <class T>
  T* InstantiateAs(Transform* parent = nullptr) const {
    GameObject* go = Instantiate(parent);
    return go ? go->GetComponent<T>() : nullptr;
  }

 private:
  GameObject* Copy(Scene& scene, Transform* parent, const Vector3* position, const Quaternion* rotation) const;

  std::string path_;
  HolderContent content_;
};

// A template reference whose root must carry a T.
template <class T>
class TemplateRef : public AssetRef<Template>, public CheckedAssetRef {
 public:
  Acceptance Condition() const override { return &RootCarriesT; }
  // The copy's root T, or null when the reference is empty (or its template
  // does not load).
  T* Instantiate(Transform* parent = nullptr) const { return Get() ? Get()->template InstantiateAs<T>(parent) : nullptr; }

 private:
  static bool RootCarriesT(const void* asset, std::string& why) {
    const auto* t = static_cast<const Template*>(asset);
    if (t->Root().GetComponent<T>()) return true;
    why = "expected a template whose root carries a " + TypeOf<T>().name + " component, \"" + t->Path() +
          "\" has none";
    return false;
  }
};

// A TemplateRef whose template loads on its first use, not with the file
// that names it: a list of them (a level group's levels) costs a check that
// each file exists until one is played. What is wrong inside the template is
// logged at that first use, and Get() is then null. --validate (the
// content validator) loads them all with their files.
template <class T>
class DeferredTemplateRef : public TemplateRef<T> {
 public:
  bool LoadsOnFirstUse() const override { return true; }
};

}  // namespace Engine
