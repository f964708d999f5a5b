/*
 * Gives particle effects and line renderers their names in the type registry.
 */
#include "engine/fx/FxTypes.h"

#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleEffect.h"

namespace Engine {

void RegisterFxTypes() {
  RegisterType<ParticleEffect>("ParticleEffect");
  RegisterType<LineRenderer>("LineRenderer");
}

}  // namespace Engine
