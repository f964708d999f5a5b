/*
 * Visits, checks and runs authored calls. VisitFields handles the target and hands the rest to
 * VisitCallFields, which looks the method up by name and treats the argument according to its
 * signature. When the visitor is a FieldErrorSink, mistakes visible in the data are reported at
 * once, while component checks wait until references are resolved. At run time Invoke goes through
 * InvokeOn, which repeats the lookup and the checks, because objects may have gone or changed
 * since loading.
 */
#include "engine/assets/BoundCall.h"

#include <array>

#include "engine/assets/FieldErrorSink.h"
#include "engine/assets/RefTargets.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

// MethodArg::None is left out because it has no field to visit. The order here also decides which
// key counts as the first one given.
constexpr std::array kArgKinds{MethodArg::Bool, MethodArg::Int, MethodArg::Float, MethodArg::String, MethodArg::Object};

// Visits the one field that belongs to `kind`. The names must agree with MethodRegistry::ArgKey,
// through which CheckArguments looks the same fields up.
void VisitArgument(FieldVisitor& v, MethodArg kind, MethodArgument& a) {
  switch (kind) {
    case MethodArg::None: break;
    case MethodArg::Bool: v.Field("bool", a.boolValue); break;
    case MethodArg::Int: v.Field("int", a.intValue); break;
    case MethodArg::Float: v.Field("float", a.floatValue); break;
    case MethodArg::String: v.Field("string", a.stringValue); break;
    case MethodArg::Object: v.Field("object", a.objectValue); break;
  }
}

// The argument keys the content gives, checked against the method's signature.
void CheckArguments(FieldErrorSink& sink, const MethodRegistry::Method* m) {
  // The first argument key given. It matters only for an unknown method, where there is no
  // signature to compare with: giving "int" and "string" then reports "string" and names "int" as
  // the other one.
  const char* first = nullptr;
  for (MethodArg kind : kArgKinds) {
    const char* key = MethodRegistry::ArgKey(kind);
    if (!sink.GivesField(key)) continue;
    // With a known method, each key of another kind is an error, even when the right one is given
    // too.
    if (m && kind != m->arg)
      sink.FieldError(key, m->QualifiedName() + " takes " + MethodRegistry::DescribeSignature(*m) + ", not \"" +
                               key + "\"");
    else if (!m && first)
      sink.FieldError(key, std::string("a call takes at most one argument, and this one also gives \"") + first + "\"");
    if (!first) first = key;
  }
  // A null key means the method needs no argument, so nothing can be lacking. The error goes to
  // the record itself, as there is no field to point at.
  if (const char* expected = m ? MethodRegistry::ArgKey(m->arg) : nullptr; expected && !sink.GivesField(expected))
    sink.FieldError(nullptr, m->QualifiedName() + " takes " + MethodRegistry::DescribeSignature(*m) +
                                 ", and this call gives none");
}

}  // namespace

void BoundCall::VisitCallFields(FieldVisitor& v) {
  // Must come first when loading, since the lookup below uses the name just read.
  v.Field("method", method);
  auto* sink = dynamic_cast<FieldErrorSink*>(&v);
  const MethodRegistry::Method* m = MethodRegistry::Find(method);
  if (!sink) {
    // Other visitors (cloning, writing, reference passes) see only the
    // argument the method takes, so what is written is what loads back. A
    // copy reads `method` before the argument, so it visits the same field.
    if (m) {
      VisitArgument(v, m->arg, argument);
    } else {
      // Without a signature there is no telling which argument counts, so all kinds are visited
      // and none is lost in a copy.
      for (MethodArg kind : kArgKinds) VisitArgument(v, kind, argument);
    }
    return;
  }
  // Visiting all kinds makes their keys known to the reader. A key of the wrong kind then gets the
  // signature error from CheckArguments and not an "unknown field" error as well.
  for (MethodArg kind : kArgKinds) VisitArgument(v, kind, argument);
  if (!sink->GivesField("method"))
    sink->FieldError(nullptr, "a call needs a \"method\": a registered \"Type.Method\"");
  else if (!m)
    sink->FieldError("method", "unknown method \"" + method + "\" (expected a registered \"Type.Method\")");
  CheckArguments(*sink, m);
  // Has to wait, because the Ref cannot give its object before references are resolved. A missing
  // "object" was already reported by CheckArguments, so no check is queued for it.
  if (m && m->arg == MethodArg::Object && sink->GivesField("object"))
    sink->CheckAfterReferences("object", [this, m]() -> std::string {
      GameObject* go = argument.objectValue.Get();  // null: dangling (reported) or a scene reference
      if (!go || !m->objectType || m->objectType->pick(*go)) return "";
      return "the argument object \"" + go->Name() + "\" has no " + RefTypeName(*m->objectType) + " component (" +
             m->QualifiedName() + " takes one)";
    });
}

void BoundCall::VisitFields(FieldVisitor& v) {
  v.Field("target", target);
  VisitCallFields(v);
  auto* sink = dynamic_cast<FieldErrorSink*>(&v);
  if (!sink) return;
  if (!sink->GivesField("target")) {
    sink->FieldError(nullptr, "a call needs a \"target\": the object whose component runs \"" + method + "\"");
    return;
  }
  // An unknown method needs no message here, as VisitCallFields has reported it.
  if (const MethodRegistry::Method* m = MethodRegistry::Find(method))
    sink->CheckAfterReferences("target", [this, m]() -> std::string {
      GameObject* go = target.Get();  // null: dangling (reported) or a scene reference
      if (!go || m->pick(*go)) return "";
      return "the target \"" + go->Name() + "\" has no " + m->typeName + " component (" + m->QualifiedName() +
             " runs on one)";
    });
}

bool BoundCall::Invoke(std::string_view site) const { return InvokeOn(target.Get(), site); }

// The tests run in order and each relies on the one before, so `why` names the first obstacle
// only. An empty `why` proves that `m`, `go` and `on` are all set.
bool BoundCall::InvokeOn(GameObject* go, std::string_view site) const {
  const MethodRegistry::Method* m = MethodRegistry::Find(method);
  Object* on = (m && go) ? m->pick(*go) : nullptr;
  std::string why;
  if (!m)
    why = "no such registered method";
  else if (!go)
    why = "the target object is gone or was never set";
  else if (!on)
    why = "\"" + go->Name() + "\" has no " + m->typeName + " component";
  else if (m->arg == MethodArg::Object) {
    GameObject* arg = argument.objectValue.Get();
    if (!arg)
      why = "the argument object is gone or was never set";
    else if (m->objectType && !m->objectType->pick(*arg))
      why = "the argument object \"" + arg->Name() + "\" has no " + RefTypeName(*m->objectType) + " component";
  }
  if (!why.empty()) {
    Log::Error(std::string(site) + " \"" + method + "\": " + why);
    return false;
  }
  m->call(*on, argument);
  return true;
}

// A call that fails is logged by Invoke and the remaining ones still run, as its result is dropped
// here.
void BoundCall::InvokeAll(const std::vector<BoundCall>& calls, std::string_view site) {
  std::vector<BoundCall> snapshot = calls;
  for (const BoundCall& c : snapshot) c.Invoke(site);
}

}  // namespace Engine
