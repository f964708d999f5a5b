/*
 * Decides when components get their creation, enable and disable hooks, with flags on each
 * component so that creation runs once and enable and disable alternate. Awaken takes a subtree
 * parents first: the pre-creation passes see the components not yet created, then each object runs
 * its creation hooks followed by its enable hooks. Enabling a component that has not started also
 * queues it for its first frame. While a batch is open Awaken does nothing, so the root must be
 * awakened after the batch closes.
 */
#include "engine/core/Lifecycle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace Engine {
namespace {
// A depth, not a flag, because guards nest: CreateIn opens one inside CloneHierarchy's, and
// closing the inner one must not end the batch.
int g_batchDepth = 0;
std::vector<Lifecycle::PreCreationPass> g_preCreationPasses;

Runtime* RuntimeOf(const Component& c) { return c.GetGameObject().GetScene().GetRuntime(); }

void SubtreeInto(GameObject& go, bool activeOnly, std::vector<GameObject*>& out) {
  // An inactive object cuts off its whole branch, as nothing below it can be active.
  if (activeOnly && !go.ActiveInHierarchy()) return;
  out.push_back(&go);
  for (Transform* t : go.GetTransform().Children()) SubtreeInto(t->GetGameObject(), activeOnly, out);
}
}  // namespace

Lifecycle::BatchGuard::BatchGuard() { ++g_batchDepth; }
Lifecycle::BatchGuard::~BatchGuard() { --g_batchDepth; }
bool Lifecycle::InBatch() { return g_batchDepth > 0; }

std::vector<GameObject*> Lifecycle::Subtree(GameObject& root, bool activeOnly) {
  std::vector<GameObject*> out;
  SubtreeInto(root, activeOnly, out);
  return out;
}

void Lifecycle::Enable(Component& c) {
  Runtime* rt = RuntimeOf(c);
  if (!rt || !c.created_ || c.enableCalled_ || !c.enabled_ || c.doomed_) return;
  if (!c.GetGameObject().ActiveInHierarchy()) return;
  // Set before the hook, so a nested call from OnEnabled returns early instead of running the hook
  // again.
  c.enableCalled_ = true;
  c.OnEnabled();
  if (!c.started_) rt->QueueFirstFrame(c);
}

void Lifecycle::Disable(Component& c) {
  // A component whose enable hook never ran gets no disable hook either.
  if (!c.enableCalled_) return;
  c.enableCalled_ = false;
  c.OnDisabled();
}

void Lifecycle::CreateAndEnable(Component& c) {
  Runtime* rt = RuntimeOf(c);
  if (!rt || c.doomed_ || !c.GetGameObject().ActiveInHierarchy()) return;
  if (!c.created_) {
    c.created_ = true;
    rt->RegisterHooks(c);
    c.OnCreated();
  }
  Enable(c);
}

void Lifecycle::AddPreCreationPass(PreCreationPass pass) {
  // Registering the same pass twice has no effect.
  for (PreCreationPass p : g_preCreationPasses)
    if (p == pass) return;
  g_preCreationPasses.push_back(pass);
}

namespace {
void RunPreCreationPasses(const std::vector<GameObject*>& objects) {
  if (g_preCreationPasses.empty()) return;
  std::vector<Component*> comingUp;
  for (GameObject* go : objects)
    for (auto& c : go->Components())
      if (!c->IsCreated()) comingUp.push_back(c.get());
  if (comingUp.empty()) return;
  for (Lifecycle::PreCreationPass pass : g_preCreationPasses) pass(comingUp);
}
}  // namespace

void Lifecycle::AwakenAll(const std::vector<GameObject*>& roots) {
  std::vector<GameObject*> objects;
  for (GameObject* root : roots) {
    if (!root->GetScene().IsLive() || InBatch()) continue;
    std::vector<GameObject*> sub = Subtree(*root, true);
    objects.insert(objects.end(), sub.begin(), sub.end());
  }
  // Covers all roots together, so a pass sees the components of every root before the first
  // creation hook runs.
  RunPreCreationPasses(objects);
  // Each Awaken runs the passes again on its own subtree; what the first
  // run prepared is not prepared twice (the passes skip it).
  for (GameObject* root : roots) Awaken(*root);
}

void Lifecycle::Awaken(GameObject& root) {
  if (!root.GetScene().IsLive() || InBatch()) return;
  std::vector<GameObject*> objects = Subtree(root, true);
  RunPreCreationPasses(objects);
  for (GameObject* go : objects) {
    // Hooks may change the hierarchy: re-check each object, and walk a
    // snapshot of its components.
    if (!go->ActiveInHierarchy() || go->doomed_) continue;
    std::vector<Component*> comps;
    for (auto& c : go->components_) comps.push_back(c.get());
    Runtime* rt = go->GetScene().GetRuntime();
    for (Component* c : comps) {
      // A creation hook may deactivate the object; the remaining components then stay uncreated
      // until a later Awaken.
      if (c->created_ || !go->ActiveInHierarchy()) continue;
      c->created_ = true;
      rt->RegisterHooks(*c);
      c->OnCreated();
    }
    // A separate loop, so the components' creation hooks come before the first enable hook Awaken
    // calls on this object.
    for (Component* c : comps)
      if (go->ActiveInHierarchy()) Enable(*c);
  }
}

// Takes a list gathered before the activity flags changed, as those objects now read as inactive.
void Lifecycle::Deactivate(const std::vector<GameObject*>& objects) {
  for (GameObject* go : objects) {
    // A snapshot, since a disable hook may add components and so invalidate iterators into the
    // list.
    std::vector<Component*> comps;
    for (auto& c : go->components_) comps.push_back(c.get());
    for (Component* c : comps) Disable(*c);
    if (Runtime* rt = go->GetScene().GetRuntime())
      for (Component* c : comps) rt->Routines().StopAll(*c);
  }
}

}  // namespace Engine
