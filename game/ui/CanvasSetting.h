#pragma once
// CanvasSetting: how the global canvas is rendered (its camera and plane
// distance), so every mechanic canvas can render the same way.
#include "engine/core/Camera.h"
#include "engine/core/Ref.h"

namespace Game::Setting {

class CanvasSetting {
 public:
  CanvasSetting() = default;
  CanvasSetting(Engine::Camera* uI_RenderingCamera, float planeDistance)
      : renderingCamera_(uI_RenderingCamera), planeDistance_(planeDistance) {}

  Engine::Camera* RenderingCamera() const { return renderingCamera_.Get(); }
  float PlaneDistance() const { return planeDistance_; }

 private:
  Engine::Ref<Engine::Camera> renderingCamera_;
  float planeDistance_ = 100.0f;
};

}  // namespace Game::Setting
