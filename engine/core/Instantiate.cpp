/*
 * Copies a hierarchy in two passes. CopyNodes first builds the objects and components and maps
 * each original id to its copy; CloneHierarchy then carries field values over on a tape, rewriting
 * references through that map. Values wait for the second pass because a field may refer to
 * something copied later in the walk. It all happens inside a batch, so hooks run only when
 * Instantiate awakens the finished root.
 */
#include "engine/core/Instantiate.h"

#include "engine/core/FieldTape.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace Engine {
namespace {

struct Pair {
  Component* from;
  Component* to;
};

GameObject* CopyNodes(const GameObject& src, Scene& scene, Transform* parent, CloneMap& map, std::vector<Pair>& pairs) {
  GameObject* dst = GameObject::CreateIn(scene, src.Name(), parent);
  dst->SetTag(src.Tag());
  dst->SetLayer(src.Layer());
  // Set before the children are copied, since CreateIn derives each child's activity from its
  // parent.
  dst->SetActive(src.ActiveSelf());
  map[src.Id()] = dst;
  const auto& comps = src.Components();
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* from = comps[i].get();
    Component* to = nullptr;
    if (i == 0) {
      // The transform: a subclass (RectTransform) is created by type.
      const TypeInfo& t = from->Type();
      if (t.cppType && *t.cppType != typeid(Transform)) {
        if (!t.create) {
          Log::Error("cannot copy the transform of \"" + src.Name() + "\": type \"" + t.name + "\" cannot be created");
        } else {
          auto made = t.create();
          auto* asTransform = dynamic_cast<Transform*>(made.get());
          if (asTransform) {
            // Ownership passes to the new pointer, so `made` must let go first or the transform
            // would be deleted twice. If the cast fails, `made` deletes the object and the plain
            // transform stays.
            made.release();
            dst->ReplaceTransform(std::unique_ptr<Transform>(asTransform), t);
          }
        }
      }
      to = &dst->GetTransform();
    } else {
      to = dst->AddComponent(from->Type());
      // AddComponent has logged the failure. The component gets no map entry, so references to it
      // keep the original's id.
      if (!to) continue;
    }
    map[from->Id()] = to;
    pairs.push_back({from, to});
  }
  for (Transform* child : src.GetTransform().Children())
    CopyNodes(child->GetGameObject(), scene, &dst->GetTransform(), map, pairs);
  return dst;
}

}  // namespace

GameObject* CloneHierarchy(const GameObject& original, Scene& scene, Transform* parent, CloneMap& map) {
  Lifecycle::BatchGuard batch;
  std::vector<Pair> pairs;
  GameObject* root = CopyNodes(original, scene, parent, map, pairs);
  auto remap = [&map](ObjectId id) {
    auto it = map.find(id);
    // An id missing from the map lies outside the copied hierarchy and is kept unchanged.
    return it == map.end() ? id : it->second->Id();
  };
  for (const Pair& p : pairs) {
    FieldTape tape;
    FieldTapeWriter writer(tape);
    p.from->VisitFields(writer);
    FieldTapeReader reader(tape, remap);
    p.to->VisitFields(reader);
    if (!p.from->Enabled()) p.to->SetEnabled(false);
  }
  return root;
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
  Scene& scene = parent ? parent->GetGameObject().GetScene()
                        : (Runtime::TryCurrent() ? Runtime::Current().GetScene() : original.GetScene());
  CloneMap map;
  GameObject* root = CloneHierarchy(original, scene, parent, map);
  Lifecycle::Awaken(*root);
  return root;
}

GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
  Scene& scene = parent ? parent->GetGameObject().GetScene()
                        : (Runtime::TryCurrent() ? Runtime::Current().GetScene() : original.GetScene());
  CloneMap map;
  GameObject* root = CloneHierarchy(original, scene, parent, map);
  // Placed after the clone, whose field copy would overwrite the pose, and before Awaken, so
  // creation hooks already see the final position.
  root->GetTransform().SetPositionAndRotation(position, rotation);
  Lifecycle::Awaken(*root);
  return root;
}

}  // namespace Engine
