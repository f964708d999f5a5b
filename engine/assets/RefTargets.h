#pragma once
// What a reference field means on a named object: the object itself for a
// Ref<GameObject>, else its first component of the field's type, or — when
// the author names one — its first component of that registered type, which
// must also fit the field.
#include <string>

#include "engine/core/Reflection.h"

namespace Engine {

class GameObject;

// Null with a reason (what was expected) when nothing fits.
Object* PickRefTarget(GameObject& object, const std::string& componentType, const RefTypeInfo& type, std::string& why);
// The registered name of the field's target type ("Camera"), or its C++ name.
std::string RefTypeName(const RefTypeInfo& type);

}  // namespace Engine
