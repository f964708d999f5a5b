#pragma once
// RenderSettings: the scene-wide look, per runtime (PerRuntime<RenderSettings>()).
// Fog is linear in the distance from the camera, in world units: no fog up to
// `fogStart`, full `fogColor` from `fogEnd` on.
#include "engine/math/Color.h"

namespace Engine {

struct RenderSettings {
  Color ambientLight{0.50f, 0.52f, 0.60f, 1.0f};  // added to every lit surface
  bool fog = true;
  Color fogColor{0.49f, 0.74f, 0.93f, 1.0f};
  float fogStart = 25.0f;
  float fogEnd = 70.0f;
};

}  // namespace Engine
