#pragma once
// GameObject: a named, tagged node of the scene with a Transform and components.
// Objects are created in a scene (the current runtime's by default) and owned
// by it; keep Ref<GameObject>, not pointers, across frames.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Engine {

class Scene;

class GameObject final : public Object {
 public:
  // Creates an active object at the root of the current runtime's scene, or
  // under `parent` (keeping identity local values).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  static GameObject* CreateIn(Scene& scene, std::string name = "GameObject", Transform* parent = nullptr);

  const std::string& Name() const override { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int32_t Layer() const { return layer_; }
  void SetLayer(int32_t layer) { layer_ = layer; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  // Deactivating calls the disable hooks of this object's and its children's
  // components and stops their routines; activating calls the creation hooks
  // not yet run, then the enable hooks.
  void SetActive(bool active);

  Transform& GetTransform() const { return *transform_; }
  Scene& GetScene() const { return *scene_; }

  template <class T>
  T* AddComponent();
  // Adds a component of a registered type; null (logged) for abstract types.
  Component* AddComponent(const TypeInfo& type);

  template <class T>
  T* GetComponent() const;
  Component* GetComponent(const TypeInfo& type) const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // Calls fn(T&) for what GetComponentsInChildren would return, in its order,
  // without collecting (for every-frame walks). fn must not add, remove or
  // re-parent objects or components under this one.
  template <class T, class Fn>
  void ForEachComponentInChildren(Fn&& fn, bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Replaces the plain Transform by a subclass (RectTransform), keeping pose,
  // parent, children and sibling index. Only before the object is created.
  template <class T>
  T* UseTransform();

  // Internal: recompute activity after a parent change.
  void HierarchyActivityMayHaveChanged(bool wasActive);
  // Internal (cloning, loading): installs a transform subclass created by type.
  void ReplaceTransform(std::unique_ptr<Transform> t, const TypeInfo& type);

 private:
  friend class Scene;
  friend class Lifecycle;
  friend class Runtime;
  GameObject(Scene& scene, std::string name);
  Component* Attach(std::unique_ptr<Component> c, const TypeInfo& type);

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int32_t layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool survivesSceneChange_ = false;
  bool doomed_ = false;
  size_t sceneIndex_ = 0;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

// ---------------------------------------------------------------------------

template <class T>
T* GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>);
  static_assert(!std::is_base_of_v<Transform, T>, "use UseTransform<T>() for transform types");
  return static_cast<T*>(Attach(std::make_unique<T>(), TypeOf<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = ComponentCast<T>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* c : transform_->Children())
    if (T* t = c->GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  ForEachComponentInChildren<T>([&out](T& t) { out.push_back(&t); }, includeInactive);
  return out;
}

template <class T, class Fn>
void GameObject::ForEachComponentInChildren(Fn&& fn, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_)
    if (auto* t = ComponentCast<T>(c.get())) fn(*t);
  for (Transform* c : transform_->Children()) c->GetGameObject().ForEachComponentInChildren<T>(fn, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (Transform* t = transform_; t; t = t->Parent())
    if (T* c = t->GetGameObject().GetComponent<T>()) return c;
  return nullptr;
}

template <class T>
T* GameObject::UseTransform() {
  static_assert(std::is_base_of_v<Transform, T>);
  if (T* existing = ComponentCast<T>(transform_)) return existing;
  auto t = std::make_unique<T>();
  T* raw = t.get();
  ReplaceTransform(std::move(t), TypeOf<T>());
  return raw;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

template <class T>
const RefTypeInfo& RefTypeOf() {
  static const RefTypeInfo info{
      typeid(T).name(),
      [](GameObject& go) -> Object* {
        if constexpr (std::is_same_v<T, GameObject>)
          return &go;
        else if constexpr (std::is_same_v<T, Object>)
          return &go;
        else
          return go.GetComponent<T>();
      },
      [](const Object* o) -> bool { return dynamic_cast<const T*>(o) != nullptr; }};
  return info;
}

}  // namespace Engine
