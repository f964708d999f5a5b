#pragma once
// Authoring-bound actions: a button's click list or a clip's events name a
// target object, optionally a component type, a method and one text argument.
// Methods are registered by component type name and method name; invoking an
// action calls the method on the matching components of the target.
//
// This is a deliberately small registry: the asset database may replace the
// lookup behind Invoke with its own method registry; ActionCall stays the
// authoring record either way.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Reflection.h"
#include "engine/core/Ref.h"

namespace Engine {

class Component;
class GameObject;

// One bound call, as authored. An empty `component` means every component of
// the target that has the method (clip events use this form).
struct ActionCall {
  Ref<GameObject> target;
  std::string component;
  std::string method;
  std::string argument;

  void VisitFields(FieldVisitor& v);
};

class ActionRegistry {
 public:
  using Method = std::function<void(Component& self, const std::string& argument)>;

  // Registers `method` of the component type registered as `typeName`
  // (TypeRegistry name). Registering the same pair again replaces it.
  static void Register(std::string typeName, std::string method, Method fn);
  template <class T>
  static void Register(std::string typeName, std::string method, void (T::*member)()) {
    Register(std::move(typeName), std::move(method), [member](Component& c, const std::string&) {
      (static_cast<T&>(c).*member)();
    });
  }

  // Calls `method` on the target's components (those of type `component`, or
  // all that have it when empty). Returns the number of calls made; logs an
  // error naming the object and method when there is none. `site` says where
  // the action comes from, for the message ("button \"Start\"").
  static int Invoke(GameObject& target, std::string_view component, std::string_view method,
                    const std::string& argument, std::string_view site);
  // Invokes an authored call; a call whose target is gone is logged and skipped.
  static int Invoke(const ActionCall& call, std::string_view site);
  static bool Has(std::string_view typeName, std::string_view method);

  // A second lookup, asked when no method registered here matches: the
  // asset layer installs its method registry so one registration serves
  // click lists, clip events and bound calls alike. Returns the calls made.
  using Fallback = std::function<int(GameObject& target, std::string_view component, std::string_view method,
                                     const std::string& argument)>;
  static void SetFallback(Fallback fallback);
};

}  // namespace Engine
