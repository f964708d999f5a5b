#pragma once
// RenderSettings: the scene-wide look, per runtime (PerRuntime<RenderSettings>()).
// Fog grows with the distance d from the camera, in world units, by `fogMode`:
//   Linear              no fog up to `fogStart`, full `fogColor` from `fogEnd` on
//   Exponential         1 - exp(-fogDensity * d)
//   ExponentialSquared  1 - exp(-(fogDensity * d)^2)
// The exponential modes ignore start and end; linear ignores the density.
#include <cstdint>

#include "engine/core/Reflection.h"
#include "engine/math/Color.h"

namespace Engine {

enum class FogMode : int32_t { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

struct RenderSettings {
  Color ambientLight{0.50f, 0.52f, 0.60f, 1.0f};  // added to every lit surface
  bool fog = true;
  Color fogColor{0.49f, 0.74f, 0.93f, 1.0f};
  FogMode fogMode = FogMode::Linear;
  float fogDensity = 0.01f;
  float fogStart = 25.0f;
  float fogEnd = 70.0f;
};

}  // namespace Engine

MH_ENUM(Engine::FogMode, {"Linear", 1}, {"Exponential", 2}, {"ExponentialSquared", 3})
