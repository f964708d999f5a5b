/*
 * Keeps one process-wide table from component type name and method name to a callable, and runs
 * authored calls against it. An ActionCall is first resolved to a live target, then goes through
 * the same Invoke as a direct call. That Invoke gathers the matching components, then makes the
 * calls, and turns to the fallback when the gathering found nothing.
 */
#include "engine/core/ActionRegistry.h"

#include <map>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {
using Key = std::pair<std::string, std::string>;

// Built on first use, so a registration made during static initialisation in another source file
// still finds a constructed map.
std::map<Key, ActionRegistry::Method, std::less<>>& Methods() {
  static std::map<Key, ActionRegistry::Method, std::less<>> m;
  return m;
}

ActionRegistry::Fallback& TheFallback() {
  static ActionRegistry::Fallback f;
  return f;
}

const ActionRegistry::Method* FindMethod(std::string_view type, std::string_view method) {
  auto& m = Methods();
  auto it = m.find(Key{std::string(type), std::string(method)});
  return it == m.end() ? nullptr : &it->second;
}
}  // namespace

void ActionCall::VisitFields(FieldVisitor& v) {
  v.Field("target", target);
  v.Field("component", component);
  v.Field("method", method);
  v.Field("argument", argument);
}

void ActionRegistry::Register(std::string typeName, std::string method, Method fn) {
  Methods()[Key{std::move(typeName), std::move(method)}] = std::move(fn);
}

void ActionRegistry::SetFallback(Fallback fallback) { TheFallback() = std::move(fallback); }

bool ActionRegistry::Has(std::string_view typeName, std::string_view method) {
  return FindMethod(typeName, method) != nullptr;
}

int ActionRegistry::Invoke(GameObject& target, std::string_view component, std::string_view method,
                           const std::string& argument, std::string_view site) {
  // Collect first: a call may add or remove components of the target.
  std::vector<std::pair<Ref<Component>, const Method*>> calls;
  for (const auto& c : target.Components()) {
    const std::string& type = c->Type().name;
    if (!component.empty() && type != component) continue;
    // Holding the pointer across the calls is sound because map nodes stay put when a called
    // method registers further pairs.
    if (const Method* m = FindMethod(type, method)) calls.emplace_back(Ref<Component>(c.get()), m);
  }
  // A fallback result of 0 or less counts as no match, so control falls through to the error
  // below.
  if (calls.empty() && TheFallback()) {
    if (int made = TheFallback()(target, component, method, argument); made > 0) return made;
  }
  if (calls.empty()) {
    Log::Error(std::string(site) + ": no registered method \"" + std::string(method) + "\" on " +
               (component.empty() ? std::string("any component") : "component \"" + std::string(component) + "\"") +
               " of \"" + target.Name() + "\"; register it with ActionRegistry::Register");
    return 0;
  }
  int made = 0;
  // A component destroyed by an earlier call resolves to null here and is left out of the count:
  // three gathered with one lost returns 2.
  for (auto& [ref, m] : calls)
    if (Component* c = ref.Get()) {
      (*m)(*c, argument);
      ++made;
    }
  return made;
}

int ActionRegistry::Invoke(const ActionCall& call, std::string_view site) {
  GameObject* go = call.target.Get();
  if (!go) {
    Log::Warning(std::string(site) + ": the target of \"" + call.method + "\" is missing or destroyed; skipped");
    return 0;
  }
  return Invoke(*go, call.component, call.method, call.argument, site);
}

}  // namespace Engine
