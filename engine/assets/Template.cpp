/*
 * Clones the loaded root into a scene, then places it, resolves its scene references and awakens
 * it. The public variants differ only in the target scene and the pose they pass to the shared
 * copy step.
 */
#include "engine/assets/Template.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"

namespace Engine {

Template::Template(std::string path, HolderContent content) : path_(std::move(path)), content_(std::move(content)) {}
Template::~Template() = default;

GameObject* Template::Copy(Scene& scene, Transform* parent, const Vector3* position, const Quaternion* rotation) const {
  CloneMap map;
  GameObject* root = CloneHierarchy(Root(), scene, parent, map);
  // A given position requires a rotation too, since both are dereferenced. Placing comes before
  // awakening, so creation hooks already see the final pose.
  if (position) root->GetTransform().SetPositionAndRotation(*position, *rotation);
  content_.sceneRefs.Resolve(*root, scene);
  Lifecycle::Awaken(*root);
  return root;
}

static Scene& TargetScene(Transform* parent) {
  // The current runtime is needed only when there is no parent; otherwise the parent's scene is
  // used.
  return parent ? parent->GetGameObject().GetScene() : Runtime::Current().GetScene();
}

GameObject* Template::Instantiate(Transform* parent) const { return Copy(TargetScene(parent), parent, nullptr, nullptr); }

GameObject* Template::Instantiate(Vector3 position, Quaternion rotation, Transform* parent) const {
  return Copy(TargetScene(parent), parent, &position, &rotation);
}

GameObject* Template::InstantiateIn(Scene& scene, Transform* parent) const { return Copy(scene, parent, nullptr, nullptr); }

}  // namespace Engine
