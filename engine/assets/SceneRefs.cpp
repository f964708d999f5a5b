/*
 * Keeps a table from placeholder ids to the scene paths they stand for, and swaps them for real
 * objects once a target scene is known. A placeholder's index is the table key, and a process-wide
 * counter issues it.
 */
#include "engine/assets/SceneRefs.h"

#include <atomic>

#include "engine/assets/RefPass.h"
#include "engine/assets/RefTargets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace Engine {
namespace {
// Starts at 1 because index 0 does not count as a placeholder.
std::atomic<uint32_t> g_nextPlaceholder{1};
}

ObjectId SceneRefs::Add(SceneRef ref) {
  uint32_t index = g_nextPlaceholder++;
  refs_[index] = std::move(ref);
  return ObjectId{index, 0};
}

void SceneRefs::Merge(const SceneRefs& other) {
  // Keys come from the shared counter, so placeholders already stored in fields stay valid without
  // renumbering.
  for (const auto& [k, v] : other.refs_) refs_[k] = v;
}

const SceneRef* SceneRefs::Find(ObjectId id) const {
  if (!IsPlaceholder(id)) return nullptr;
  auto it = refs_.find(id.index);
  return it == refs_.end() ? nullptr : &it->second;
}

std::vector<const SceneRef*> SceneRefs::List() const {
  std::vector<const SceneRef*> out;
  for (const auto& [k, v] : refs_) out.push_back(&v);
  return out;
}

bool SceneRefs::Resolve(GameObject& root, const Scene& scene) const {
  if (refs_.empty()) return true;
  bool ok = true;
  RefPass::Run(root, [&](RefBase& ref, const RefTypeInfo& type) {
    if (!IsPlaceholder(ref.Id())) return;
    const SceneRef* info = Find(ref.Id());
    // Cleared before the lookup, so every failing path below leaves the field null instead of
    // holding a placeholder.
    ref.Reset();
    if (!info) return;
    std::string why;
    GameObject* target = scene.Find(info->scenePath);
    Object* picked = target ? PickRefTarget(*target, info->componentType, type, why) : nullptr;
    if (!target) why = "no object at \"" + info->scenePath + "\" in the scene \"" + scene.Name() + "\"";
    if (picked) {
      ref.SetId(picked->Id());
      return;
    }
    ok = false;
    Log::Error(AssetError{info->file, info->jsonPath, "dangling scene reference: " + why}.Format());
  });
  return ok;
}

}  // namespace Engine
