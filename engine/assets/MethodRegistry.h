#pragma once
// Authoring-bound actions: methods that content may call by name — a
// button's click list, a clip's events — as "Type.Method", on a component of
// that type (or on the object itself for "GameObject.*"). A method takes no
// argument or one bool, int, float or string; its result is ignored.
//
//   MethodRegistry::Register<StartScreenUI>("StartScreenUI", "HideButton", &StartScreenUI::HideButton);
//
// Registered once per process at start-up, like component types.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"

namespace Engine {

enum class MethodArg : int32_t { None = 0, Bool = 1, Int = 2, Float = 3, String = 4 };

// The argument values a call carries; the method's kind says which one it takes.
struct MethodArgument {
  bool boolValue = false;
  int32_t intValue = 0;
  float floatValue = 0.0f;
  std::string stringValue;
};

class MethodRegistry {
 public:
  struct Method {
    std::string typeName;
    std::string methodName;
    MethodArg arg = MethodArg::None;
    // The object the method runs on, found on a target object (null: none there).
    Object* (*pick)(GameObject&) = nullptr;
    std::function<void(Object&, const MethodArgument&)> call;
    std::string QualifiedName() const { return typeName + "." + methodName; }
  };

  template <class T, class R>
  static void Register(std::string typeName, std::string method, R (T::*fn)()) {
    Add(Method{std::move(typeName), std::move(method), MethodArg::None, &Pick<T>,
               [fn](Object& o, const MethodArgument&) { (static_cast<T&>(o).*fn)(); }});
  }
  template <class T, class R, class A>
  static void Register(std::string typeName, std::string method, R (T::*fn)(A)) {
    using D = std::remove_cvref_t<A>;
    Add(Method{std::move(typeName), std::move(method), ArgKind<D>(), &Pick<T>,
               [fn](Object& o, const MethodArgument& a) { (static_cast<T&>(o).*fn)(ArgValue<D>(a)); }});
  }

  // "StartScreenUI.HideButton"; null when not registered.
  static const Method* Find(std::string_view qualifiedName);
  static std::vector<const Method*> All();

 private:
  static void Add(Method m);

  template <class T>
  static Object* Pick(GameObject& go) {
    if constexpr (std::is_same_v<T, GameObject>)
      return &go;
    else
      return go.GetComponent<T>();
  }
  template <class D>
  static constexpr MethodArg ArgKind() {
    if constexpr (std::is_same_v<D, bool>) return MethodArg::Bool;
    else if constexpr (std::is_same_v<D, int32_t>) return MethodArg::Int;
    else if constexpr (std::is_same_v<D, float>) return MethodArg::Float;
    else {
      static_assert(std::is_same_v<D, std::string>, "a bound method takes no argument or a bool, int32_t, float or string");
      return MethodArg::String;
    }
  }
  template <class D>
  static const D& ArgValue(const MethodArgument& a) {
    if constexpr (std::is_same_v<D, bool>) return a.boolValue;
    else if constexpr (std::is_same_v<D, int32_t>) return a.intValue;
    else if constexpr (std::is_same_v<D, float>) return a.floatValue;
    else return a.stringValue;
  }
};

}  // namespace Engine
