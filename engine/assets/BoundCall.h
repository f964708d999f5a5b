#pragma once
// BoundCall: one authoring-bound call — a target object, a registered method
// ("StartScreenUI.HideButton", see MethodRegistry) and its argument. A list
// of them is a click list:
//   std::vector<BoundCall> onClick;   v.Field("onClick", onClick);
// In JSON: {"target": "StartScreen", "method": "StartScreenUI.HideButton"},
// with "bool", "int", "float" or "string" for a method that takes one.
// Loading checks that the method is registered.
#include <string>
#include <vector>

#include "engine/assets/MethodRegistry.h"
#include "engine/core/Reflection.h"

namespace Engine {

struct BoundCall {
  Ref<GameObject> target;
  std::string method;
  MethodArgument argument;

  void VisitFields(FieldVisitor& v);
  // Calls the method on the target's component of the method's type. False
  // (logged) when the target is gone, lacks that component, or the method
  // is unknown.
  bool Invoke() const;
  // The same call on another object, ignoring `target` (a clip's event runs
  // on the object that plays the clip).
  bool InvokeOn(GameObject* object) const;
  static void InvokeAll(const std::vector<BoundCall>& calls);
};

}  // namespace Engine
