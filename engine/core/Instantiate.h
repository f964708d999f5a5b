#pragma once
// Instantiate: copies a hierarchy (a live object or a loaded template) under a
// parent. Every reference field that pointed inside the original is remapped
// to the copy; references outside are kept. The copy keeps the original's
// local transform values under the parent. Before returning, the creation
// hooks and then the enable hooks run for each active object of the copy,
// parents before children (when the target scene is live).
#include <unordered_map>

#include "engine/core/GameObject.h"

namespace Engine {

struct ObjectIdHash {
  size_t operator()(const ObjectId& id) const { return (static_cast<size_t>(id.generation) << 32) ^ id.index; }
};
using CloneMap = std::unordered_map<ObjectId, Object*, ObjectIdHash>;

// Copies `original` into `scene` under `parent` (may be null: a scene root).
// `map` receives original id -> copy for every object and component copied.
// No hooks run here; the caller awakens the root. Used by Instantiate and
// by loaders that need the map.
GameObject* CloneHierarchy(const GameObject& original, Scene& scene, Transform* parent, CloneMap& map);

// Copies into the parent's scene, or the current runtime's scene when there is no parent.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

// Copies the component's object and returns the matching component of the copy.
template <class T>
T* Instantiate(const T& component, Transform* parent = nullptr) {
  static_assert(std::is_base_of_v<Component, T>);
  const GameObject& go = component.GetGameObject();
  GameObject* copy = Instantiate(go, parent);
  if (!copy) return nullptr;
  auto& src = go.Components();
  for (size_t i = 0; i < src.size(); ++i)
    if (src[i].get() == &component) return i < copy->Components().size() ? dynamic_cast<T*>(copy->Components()[i].get()) : nullptr;
  return nullptr;
}

}  // namespace Engine
