#pragma once
// FogSetting: a fog look (colour, mode, density, linear range) that
// ApplySettings writes into the renderer's settings of the current runtime.
#include "engine/core/Reflection.h"
#include "engine/math/Color.h"
#include "engine/render/RenderSettings.h"

namespace Game::Setting {

class FogSetting {
 public:
  // Authoring data.
  Engine::Color fogColor = Engine::Color::Gray();
  Engine::FogMode fogMode = Engine::FogMode::Linear;
  float fogDensity = 0.01f;
  float fogStart = 0.0f;
  float fogEnd = 300.0f;

  // Writes all five into the current runtime's RenderSettings.
  void ApplySettings() const;

  void VisitFields(Engine::FieldVisitor& v);
};

}  // namespace Game::Setting
