/*
 * Copies a stored fog look into the render settings of the current runtime, and exposes the same
 * five values to a field visitor. ApplySettings keeps no record of the look it replaces.
 */
#include "game/mechanics/triggers/FogSetting.h"

#include "engine/core/Runtime.h"

namespace Game::Setting {

void FogSetting::VisitFields(Engine::FieldVisitor& v) {
  v.Field("fogColor", fogColor);
  v.Field("fogMode", fogMode);
  v.Field("fogDensity", fogDensity);
  v.Field("fogStart", fogStart);
  v.Field("fogEnd", fogEnd);
}

void FogSetting::ApplySettings() const {
  Engine::RenderSettings& look = Engine::PerRuntime<Engine::RenderSettings>();
  look.fogColor = fogColor;
  look.fogMode = fogMode;
  look.fogDensity = fogDensity;
  look.fogStart = fogStart;
  look.fogEnd = fogEnd;
}

}  // namespace Game::Setting
