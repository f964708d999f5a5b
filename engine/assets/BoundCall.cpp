#include "engine/assets/BoundCall.h"

#include "engine/assets/FieldErrorSink.h"
#include "engine/core/Log.h"

namespace Engine {

void BoundCall::VisitFields(FieldVisitor& v) {
  v.Field("target", target);
  v.Field("method", method);
  v.Field("bool", argument.boolValue);
  v.Field("int", argument.intValue);
  v.Field("float", argument.floatValue);
  v.Field("string", argument.stringValue);
  if (IsLoadingContent(v) && !method.empty() && !MethodRegistry::Find(method))
    ReportFieldError(v, "method", "unknown method \"" + method + "\" (expected a registered \"Type.Method\")");
}

bool BoundCall::Invoke() const { return InvokeOn(target.Get()); }

bool BoundCall::InvokeOn(GameObject* go) const {
  const MethodRegistry::Method* m = MethodRegistry::Find(method);
  Object* on = (m && go) ? m->pick(*go) : nullptr;
  if (!on) {
    Log::Error("bound call \"" + method + "\": " +
               (!m ? std::string("no such registered method")
                   : !go ? std::string("the target object is gone or was never set")
                         : "\"" + go->Name() + "\" has no " + m->typeName + " component"));
    return false;
  }
  m->call(*on, argument);
  return true;
}

void BoundCall::InvokeAll(const std::vector<BoundCall>& calls) {
  // A call may change the list's owner: iterate over a copy.
  std::vector<BoundCall> snapshot = calls;
  for (const BoundCall& c : snapshot) c.Invoke();
}

}  // namespace Engine
