#pragma once
// Scene: owns its game objects. A live scene belongs to a runtime, which runs
// the objects' hooks; a scene without a runtime only holds objects (loaded
// templates are kept this way and never receive hooks).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;
class Runtime;
class Transform;

class Scene {
 public:
  explicit Scene(std::string name, Runtime* runtime = nullptr);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  bool IsLive() const { return runtime_ != nullptr; }
  Runtime* GetRuntime() const { return runtime_; }

  const std::vector<Transform*>& Roots() const { return roots_; }
  size_t ObjectCount() const { return objects_.size(); }
  // Finds an object by its path from the scene root ("GlobalCanvas/Balance").
  GameObject* Find(std::string_view path) const;
  // The path from the scene root to an object ("GlobalCanvas/Balance").
  static std::string PathOf(const GameObject& object);

  // Roots marked here survive a scene change.
  void MarkSurvivesSceneChange(GameObject& root);
  bool SurvivesSceneChange(const GameObject& root) const;

 private:
  friend class GameObject;
  friend class Transform;
  friend class Runtime;
  friend class Lifecycle;
  GameObject* Adopt(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> Release(GameObject& object);

  std::string name_;
  Runtime* runtime_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Transform*> roots_;
};

}  // namespace Engine
