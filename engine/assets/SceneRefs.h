#pragma once
// Scene references: a template field that names an object of the running
// scene by its path from the scene root. Until the template is instantiated
// the field holds a placeholder id that never resolves (generation 0, which
// no live object has), so a stray copy reads as null, never as a wrong
// object. Instantiating replaces each placeholder by the named object.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/core/Object.h"

namespace Engine {

class GameObject;
class Scene;

struct SceneRef {
  std::string scenePath;      // "GlobalCanvas/Balance"
  std::string componentType;  // registered type name, or empty: implied by the field
  std::string file;           // where it was written, for errors
  std::string jsonPath;
};

class SceneRefs {
 public:
  // A new placeholder id for `ref`, unique in the process.
  ObjectId Add(SceneRef ref);
  void Merge(const SceneRefs& other);
  bool Empty() const { return refs_.empty(); }
  const SceneRef* Find(ObjectId id) const;
  std::vector<const SceneRef*> List() const;
  static bool IsPlaceholder(ObjectId id) { return id.index != 0 && id.generation == 0; }

  // Replaces every placeholder under `root` by the object of `scene` it
  // names. Returns false after logging one error per reference that does not
  // resolve (the field is left null).
  bool Resolve(GameObject& root, const Scene& scene) const;

 private:
  std::unordered_map<uint32_t, SceneRef> refs_;
};

}  // namespace Engine
