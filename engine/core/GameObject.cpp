/*
 * Builds scene objects, attaches components to them and keeps each object's cached activity in
 * step with its parents. The scene owns a new object, whose transform sits in component slot 0
 * from construction on. Creation and activity changes update the flags and lists first and then
 * hand over to Lifecycle to run the hooks. While a batch is open only the first half happens, and
 * whoever opened it awakens the objects later.
 */
#include "engine/core/GameObject.h"

#include <cassert>
#include <typeinfo>

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace Engine {

// The transform goes in directly instead of through Attach, so no hook can run before the scene
// has adopted the object.
GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
  auto t = std::make_unique<Transform>();
  t->gameObject_ = this;
  t->type_ = &TypeOf<Transform>();
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  Scene& scene = parent ? parent->GetGameObject().GetScene() : Runtime::Current().GetScene();
  return CreateIn(scene, std::move(name), parent);
}

GameObject* GameObject::CreateIn(Scene& scene, std::string name, Transform* parent) {
  GameObject* go = scene.Adopt(std::unique_ptr<GameObject>(new GameObject(scene, std::move(name))));
  scene.roots_.push_back(go->transform_);
  if (parent) {
    Lifecycle::BatchGuard batch;  // a bare object has nothing to awaken yet
    go->transform_->SetParent(parent, false);
  }
  // Must be set before Awaken, which skips objects inactive in the hierarchy: under an inactive
  // parent no hook runs yet.
  go->activeInHierarchy_ = !parent || parent->GetGameObject().ActiveInHierarchy();
  Lifecycle::Awaken(*go);
  return go;
}

Component* GameObject::Attach(std::unique_ptr<Component> c, const TypeInfo& type) {
  // Shared by all objects, so serials grow in the order components are attached, starting at 1.
  static uint64_t serial = 0;
  // Lookups by type (TypeInfo::Covers) trust `type` to be the exact type.
  assert(!type.cppType || *type.cppType == typeid(*c));
  c->gameObject_ = this;
  c->type_ = &type;
  c->serial_ = ++serial;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  // The component is already in the list here, so its hooks can find it. In a batch the hooks wait
  // for a later Awaken.
  if (!Lifecycle::InBatch()) Lifecycle::CreateAndEnable(*raw);
  return raw;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  if (!type.create) {
    Log::Error("cannot add a component of type \"" + type.name + "\" to \"" + name_ +
               "\": the type is abstract or has no default constructor");
    return nullptr;
  }
  // An object has its transform from the start, so asking for the plain type returns that one
  // instead of adding a second.
  if (type.cppType && *type.cppType == typeid(Transform)) return transform_;
  return Attach(type.create(), type);
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
  for (const auto& c : components_)
    if (type.Covers(*c)) return c.get();
  return nullptr;
}

// Moves the old transform's state and links to the new one, then swaps them. The old one is still
// read throughout, so it has to live until slot 0 is overwritten.
void GameObject::ReplaceTransform(std::unique_ptr<Transform> t, const TypeInfo& type) {
  Transform* old = transform_;
  assert(!type.cppType || *type.cppType == typeid(*t));
  t->gameObject_ = this;
  t->type_ = &type;
  t->serial_ = old->serial_;
  t->created_ = old->created_;
  t->enabled_ = old->enabled_;
  t->enableCalled_ = old->enableCalled_;
  // A first frame still pending counts as started, because the queue entry belongs to the old
  // transform and nothing here queues the new one.
  t->started_ = old->started_ || old->pendingStart_;
  // The runtime may still hold the old transform (queued for its first
  // frame): let go of it before it is deleted.
  if (Runtime* rt = scene_->GetRuntime()) rt->Forget(*old);
  t->localPosition_ = old->localPosition_;
  t->localRotation_ = old->localRotation_;
  t->localScale_ = old->localScale_;
  t->parent_ = old->parent_;
  t->children_ = old->children_;
  for (Transform* c : t->children_) c->parent_ = t.get();
  ++Transform::hierarchyVersion_;
  auto& siblings = old->SiblingList();
  // Overwriting the entry in place keeps the sibling index.
  for (auto& s : siblings)
    if (s == old) s = t.get();
  transform_ = t.get();
  // This assignment deletes the old transform; nothing may use `old` after it.
  components_[0] = std::move(t);
  transform_->MarkDirty();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool was = activeInHierarchy_;
  activeSelf_ = active;
  HierarchyActivityMayHaveChanged(was);
}

namespace {
// The setter is passed in because activeInHierarchy_ is private: the lambda made inside the member
// function may write it, this free function may not.
void RecomputeActivity(GameObject& go, bool parentActive, void (*set)(GameObject&, bool)) {
  bool now = go.ActiveSelf() && parentActive;
  set(go, now);
  for (Transform* c : go.GetTransform().Children()) RecomputeActivity(c->GetGameObject(), now, set);
}
}  // namespace

void GameObject::HierarchyActivityMayHaveChanged(bool wasActive) {
  Transform* parent = transform_->Parent();
  bool now = activeSelf_ && (!parent || parent->GetGameObject().ActiveInHierarchy());
  // Under an inactive parent, SetActive changes only activeSelf_; the effective state stays false
  // and no hooks are due.
  if (now == wasActive) return;
  std::vector<GameObject*> wereActive;
  // Collected before the flags are cleared: afterwards an active-only walk would stop at this
  // object and return nothing to deactivate.
  if (!now) wereActive = Lifecycle::Subtree(*this, true);
  RecomputeActivity(*this, !parent || parent->GetGameObject().ActiveInHierarchy(),
                    [](GameObject& g, bool a) { g.activeInHierarchy_ = a; });
  if (!scene_->IsLive() || Lifecycle::InBatch()) return;
  if (now)
    Lifecycle::Awaken(*this);
  else
    Lifecycle::Deactivate(wereActive);
}

// Reflection.h only declares RefTypeOf, so a file that reflects a Ref<Transform> or Ref<GameObject>
// field without including this header links to these (an optimised build emits no copy of its own).
template const RefTypeInfo& RefTypeOf<Transform>();
template const RefTypeInfo& RefTypeOf<GameObject>();

}  // namespace Engine
