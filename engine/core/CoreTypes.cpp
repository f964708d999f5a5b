/*
 * Makes the core component types known to the type registry under fixed names, independent of
 * their C++ spelling.
 */
#include "engine/core/CoreTypes.h"

#include "engine/core/Camera.h"
#include "engine/core/LogMessage.h"
#include "engine/core/Transform.h"

namespace Engine {

void RegisterCoreTypes() {
  RegisterType<Transform>("Transform");
  RegisterType<Camera>("Camera");
  RegisterType<LogMessage>("LogMessage");
}

}  // namespace Engine
