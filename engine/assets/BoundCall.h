#pragma once
// BoundCall: the one record of an authored call — a target object, a method
// registered in MethodRegistry ("StartScreenUI.HideButton") and its typed
// argument. Button click lists, tap areas and clip events all hold it:
//   std::vector<BoundCall> onClick;   v.Field("onClick", onClick);
// In JSON: {"target": "StartScreen", "method": "StartScreenUI.HideButton"},
// plus "bool", "int", "float", "string" or "object" (a path) for a method
// that takes one. A clip event has no target (it runs on the object that
// plays the clip): VisitCallFields reads the method and argument alone.
//
// Loading checks each call against the method's signature: the method is
// registered, the argument key is the one it takes (or none), the target is
// given and — once references are resolved — carries the method's component,
// and an object argument carries the component the method expects.
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/MethodRegistry.h"
#include "engine/core/Reflection.h"

namespace Engine {

struct BoundCall {
  Ref<GameObject> target;
  std::string method;
  MethodArgument argument;

  void VisitFields(FieldVisitor& v);
  // The method and argument only (no target).
  void VisitCallFields(FieldVisitor& v);

  // Calls the method on the target's component of the method's type. False
  // (logged, naming `site`) when the target is gone, lacks that component,
  // the method is unknown or an object argument is gone or unfit.
  bool Invoke(std::string_view site = "bound call") const;
  // The same call on another object, ignoring `target` (a clip's event runs
  // on the object that plays the clip).
  bool InvokeOn(GameObject* object, std::string_view site = "bound call") const;
  // Runs each call in order; a call may change the list's owner, so this
  // runs over a copy.
  static void InvokeAll(const std::vector<BoundCall>& calls, std::string_view site = "bound call");
};

}  // namespace Engine
