/*
 * Keeps a scene's game objects in one owning array and finds them by name path. Each object stores
 * its own position as sceneIndex_, which Adopt sets and Release keeps correct, so removal needs no
 * search. roots_ is a separate list that Adopt and Release leave alone.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Engine {

Scene::Scene(std::string name, Runtime* runtime) : name_(std::move(name)), runtime_(runtime) {}

// A scene without a runtime just frees its objects; a runtime tears its live
// scene down with hooks before this runs.
Scene::~Scene() {
  roots_.clear();
  while (!objects_.empty()) objects_.pop_back();
}

GameObject* Scene::Adopt(std::unique_ptr<GameObject> object) {
  object->sceneIndex_ = objects_.size();
  objects_.push_back(std::move(object));
  return objects_.back().get();
}

// The last object fills the gap: releasing index 1 of 4 moves index 3 there, so array order is not
// stable. The object must belong to this scene.
std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
  size_t i = object.sceneIndex_;
  std::unique_ptr<GameObject> out = std::move(objects_[i]);
  if (i + 1 != objects_.size()) {
    objects_[i] = std::move(objects_.back());
    objects_[i]->sceneIndex_ = i;
  }
  objects_.pop_back();
  return out;
}

GameObject* Scene::Find(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (Transform* root : roots_) {
    if (root->GetGameObject().Name() != first) continue;
    if (slash == std::string_view::npos) return &root->GetGameObject();
    // "/A/B/C" looks for a root "A", then "B/C" below it. If that fails, the next root of the same
    // name is tried.
    if (Transform* t = root->Find(path.substr(slash + 1))) return &t->GetGameObject();
  }
  return nullptr;
}

std::string Scene::PathOf(const GameObject& object) {
  std::string path = object.Name();
  for (Transform* t = object.GetTransform().Parent(); t; t = t->Parent()) path = t->GetGameObject().Name() + "/" + path;
  return path;
}

void Scene::MarkSurvivesSceneChange(GameObject& root) {
  // Any object of a tree may be passed; the mark goes on its topmost root, where ClearScene looks.
  root.GetTransform().Root().GetGameObject().survivesSceneChange_ = true;
}

bool Scene::SurvivesSceneChange(const GameObject& root) const { return root.survivesSceneChange_; }

}  // namespace Engine
