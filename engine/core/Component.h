#pragma once
// Component: the base of every gameplay class. The runtime calls the hooks a
// class overrides, in the fixed order of the frame loop:
//   OnCreated      once, when the component first becomes part of an active
//                  object in a live scene (inside Instantiate / AddComponent /
//                  SetActive(true))
//   OnEnabled      each time it becomes enabled and active
//   OnFirstFrame   once, before its first OnFrame, only while enabled
//   OnPhysicsStep  each fixed step (0.02 s)
//   OnFrame        each frame
//   OnLateFrame    each frame after every OnFrame
//   OnTrigger*     trigger contacts, delivered after each physics step
//   OnAppPause     the application went to the background (true) or back (false)
//   OnImmediateGui immediate-mode interface drawing
//   OnDisabled     each time it stops being enabled and active
//   OnDestroyed    once, when the deferred destruction is carried out
// Hooks are public so the type registry can see which ones a class
// overrides; override them in the public section.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

class GameObject;
class Transform;
class Collider;

class Component : public Object {
 public:
  Component();
  ~Component() override;

  const std::string& Name() const override;
  GameObject& GetGameObject() const { return *gameObject_; }
  Transform& GetTransform() const;
  const TypeInfo& Type() const { return *type_; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  // Whether its creation hook has run.
  bool IsCreated() const { return created_; }

  template <class T>
  T* GetComponent() const;

  // Routines started here stop with this component: StopRoutine,
  // StopAllRoutines, deactivation of its object, or its destruction.
  // Starting one runs its body at once up to its first wait. A routine cannot
  // start on an inactive object (logged, returns an empty handle).
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Authoring fields; see Reflection.h. Call the base first.
  virtual void VisitFields(FieldVisitor& v) { (void)v; }

  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnFirstFrame() {}
  virtual void OnFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnLateFrame() {}
  virtual void OnTriggerEntered(Collider& other) { (void)other; }
  virtual void OnTriggerStaying(Collider& other) { (void)other; }
  virtual void OnTriggerExited(Collider& other) { (void)other; }
  virtual void OnAppPause(bool paused) { (void)paused; }
  virtual void OnImmediateGui() {}
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}

 private:
  friend class GameObject;
  friend class Lifecycle;
  friend class Runtime;
  friend struct TypeInfo;

  GameObject* gameObject_ = nullptr;
  const TypeInfo* type_ = nullptr;
  uint64_t serial_ = 0;  // creation order
  bool enabled_ = true;
  bool created_ = false;
  bool enableCalled_ = false;
  bool started_ = false;
  bool pendingStart_ = false;
  bool doomed_ = false;  // set just before deletion
};

inline bool TypeInfo::Covers(const Component& c) const {
  // A component made outside a GameObject has no type yet.
  const uint32_t exact = c.type_ ? c.type_->id : 0;
  if (exact != 0 && exact < covers_.size() && covers_[exact] != 0) return covers_[exact] == 2;
  return CoversFirstTime(c, exact);
}

namespace detail {
std::string Demangle(const char* name);
uint32_t NextTypeId();

template <class T>
TypeInfo& MutableTypeOf() {
  static TypeInfo info = [] {
    TypeInfo i;
    i.name = Demangle(typeid(T).name());
    i.cppType = &typeid(T);
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
      i.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    }
    i.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    i.hooks = HookMaskOf<T>();
    i.id = NextTypeId();
    return i;
  }();
  return info;
}
}  // namespace detail

template <class T>
uint32_t HookMaskOf() {
  uint32_t m = 0;
  if constexpr (!std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>) m |= Hook::Frame;
  if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>) m |= Hook::PhysicsStep;
  if constexpr (!std::is_same_v<decltype(&T::OnLateFrame), void (Component::*)()>) m |= Hook::LateFrame;
  if constexpr (!std::is_same_v<decltype(&T::OnAppPause), void (Component::*)(bool)>) m |= Hook::AppPause;
  if constexpr (!std::is_same_v<decltype(&T::OnImmediateGui), void (Component::*)()>) m |= Hook::ImmediateGui;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerEntered), void (Component::*)(Collider&)> ||
                !std::is_same_v<decltype(&T::OnTriggerStaying), void (Component::*)(Collider&)> ||
                !std::is_same_v<decltype(&T::OnTriggerExited), void (Component::*)(Collider&)>)
    m |= Hook::Trigger;
  return m;
}

template <class T>
const TypeInfo& TypeOf() {
  static_assert(std::is_base_of_v<Component, T>, "TypeOf<T> needs a component type");
  return detail::MutableTypeOf<T>();
}

template <class T>
void RegisterType(std::string name) {
  TypeRegistry::Register(detail::MutableTypeOf<T>(), std::move(name));
}

// `c` as a T, or null: dynamic_cast's answer, looked up by type after the
// first ask for each exact type (TypeInfo::Covers).
template <class T>
T* ComponentCast(Component* c) {
  if constexpr (std::is_same_v<T, Component>) {
    return c;
  } else if constexpr (std::is_base_of_v<Component, T>) {
    return c && TypeOf<T>().Covers(*c) ? static_cast<T*>(c) : nullptr;
  } else {
    return dynamic_cast<T*>(c);  // an interface that is not a component
  }
}
template <class T>
const T* ComponentCast(const Component* c) {
  return ComponentCast<T>(const_cast<Component*>(c));
}

}  // namespace Engine
