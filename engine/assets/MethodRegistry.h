#pragma once
// The methods content may call by name — from a button's click list, a tap
// area, a clip's events (see BoundCall) — as "Type.Method", on a component of
// that type (or on the object itself for "GameObject.*"). A method takes no
// argument or one bool, int32_t, float, std::string or object pointer
// (GameObject* or a pointer to a component type); its result is ignored.
// The declared parameter is the method's signature: loading checks every
// authored call against it.
//
//   MethodRegistry::Register<StartScreenUI>("StartScreenUI", "HideButton", &StartScreenUI::HideButton);
//
// Registered once per process at start-up, like component types. This is
// the only registry of callable methods.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"

namespace Engine {

enum class MethodArg : int32_t { None = 0, Bool = 1, Int = 2, Float = 3, String = 4, Object = 5 };

// The argument values a call carries; the method's signature says which one
// it passes. An object argument is an object of the hierarchy; a method that
// takes a component pointer gets that object's component of its type.
struct MethodArgument {
  bool boolValue = false;
  int32_t intValue = 0;
  float floatValue = 0.0f;
  std::string stringValue;
  Ref<GameObject> objectValue;
};

class MethodRegistry {
 public:
  struct Method {
    std::string typeName;
    std::string methodName;
    MethodArg arg = MethodArg::None;
    // For MethodArg::Object: what the argument object must carry.
    const RefTypeInfo* objectType = nullptr;
    // The object the method runs on, found on a target object (null: none there).
    Object* (*pick)(GameObject&) = nullptr;
    // Runs the method; the caller has checked that `self` came from `pick`
    // and that an object argument fits `objectType`.
    std::function<void(Object& self, const MethodArgument&)> call;
    std::string QualifiedName() const { return typeName + "." + methodName; }
  };

  template <class T, class R>
  static void Register(std::string typeName, std::string method, R (T::*fn)()) {
    Add(Method{std::move(typeName), std::move(method), MethodArg::None, nullptr, &Pick<T>,
               [fn](Object& o, const MethodArgument&) { (static_cast<T&>(o).*fn)(); }});
  }
  template <class T, class R, class A>
  static void Register(std::string typeName, std::string method, R (T::*fn)(A)) {
    using D = std::remove_cvref_t<A>;
    Add(Method{std::move(typeName), std::move(method), ArgKind<D>(), ObjectTypeOf<D>(), &Pick<T>,
               [fn](Object& o, const MethodArgument& a) { (static_cast<T&>(o).*fn)(ArgValue<D>(a)); }});
  }

  // "StartScreenUI.HideButton"; null when not registered.
  static const Method* Find(std::string_view qualifiedName);
  static std::vector<const Method*> All();

  // The JSON key of a call's argument of this kind ("int"); null for None.
  static const char* ArgKey(MethodArg kind);
  // "no argument", "a bool argument", "an object argument (a GameObject)".
  static std::string DescribeSignature(const Method& m);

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
    else if constexpr (std::is_pointer_v<D>) {
      static_assert(std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<D>>>,
                    "an object argument is a GameObject* or a pointer to a component type");
      return MethodArg::Object;
    } else {
      static_assert(std::is_same_v<D, std::string>,
                    "a bound method takes no argument or a bool, int32_t, float, std::string or object pointer");
      return MethodArg::String;
    }
  }
  template <class D>
  static const RefTypeInfo* ObjectTypeOf() {
    if constexpr (std::is_pointer_v<D>)
      return &RefTypeOf<std::remove_cv_t<std::remove_pointer_t<D>>>();
    else
      return nullptr;
  }
  template <class D>
  static decltype(auto) ArgValue(const MethodArgument& a) {
    if constexpr (std::is_same_v<D, bool>) return (a.boolValue);
    else if constexpr (std::is_same_v<D, int32_t>) return (a.intValue);
    else if constexpr (std::is_same_v<D, float>) return (a.floatValue);
    else if constexpr (std::is_pointer_v<D>) {
      using U = std::remove_cv_t<std::remove_pointer_t<D>>;
      GameObject* go = a.objectValue.Get();
      return go ? dynamic_cast<U*>(RefTypeOf<U>().pick(*go)) : static_cast<U*>(nullptr);
    } else
      return (a.stringValue);
  }
};

}  // namespace Engine
