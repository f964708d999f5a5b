/*
 * Picks the object or component that a reference field should hold on a given object, and words
 * the reason when nothing fits. An empty component name leaves the choice to the field's type; a
 * given name is looked up in the registry and then checked against the field.
 */
#include "engine/assets/RefTargets.h"

#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

std::string RefTypeName(const RefTypeInfo& type) {
  for (const TypeInfo* t : TypeRegistry::All())
    if (t->cppType && std::strcmp(t->cppType->name(), type.typeName) == 0) return t->name;
  std::string name = detail::Demangle(type.typeName);
  // Drops the eight characters of "Engine::", so "Engine::Camera" reads as "Camera" in messages.
  return name.starts_with("Engine::") ? name.substr(8) : name;
}

Object* PickRefTarget(GameObject& object, const std::string& componentType, const RefTypeInfo& type, std::string& why) {
  if (componentType.empty()) {
    Object* o = type.pick(object);
    if (!o) why = "the object \"" + object.Name() + "\" has no " + RefTypeName(type) + " component";
    return o;
  }
  const TypeInfo* t = TypeRegistry::Find(componentType);
  if (!t) {
    why = "unknown component type \"" + componentType + "\"";
    return nullptr;
  }
  // The first component of the named type decides: if the field does not accept it, the search
  // ends there.
  for (const auto& c : object.Components()) {
    if (!t->isInstance || !t->isInstance(*c)) continue;
    if (type.accepts(c.get())) return c.get();
    why = "the field expects a " + RefTypeName(type) + ", and a " + componentType + " is not one";
    return nullptr;
  }
  why = "the object \"" + object.Name() + "\" has no " + componentType + " component";
  return nullptr;
}

}  // namespace Engine
