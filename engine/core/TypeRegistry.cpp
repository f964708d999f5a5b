/*
 * Maps names to type descriptions that it points to but does not own, so a registered TypeInfo
 * must outlive its lookups.
 */
#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"

namespace Engine {
namespace {
std::map<std::string, TypeInfo*, std::less<>>& registry() {
  // Built on first use, so registration works during static initialisation too.
  static std::map<std::string, TypeInfo*, std::less<>> r;
  return r;
}
}  // namespace

void TypeRegistry::Register(TypeInfo& info, std::string name) {
  auto& r = registry();
  auto it = r.find(name);
  // Registering the same type again is accepted; a different type leaves the first holder in
  // place.
  if (it != r.end() && it->second != &info) {
    Log::Error("type registry: the name \"" + name + "\" is already taken by another type");
    return;
  }
  info.name = name;
  r[std::move(name)] = &info;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  auto& r = registry();
  auto it = r.find(name);
  return it == r.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> out;
  for (auto& [n, t] : registry()) out.push_back(t);
  return out;
}

}  // namespace Engine
