#pragma once
// LookAtCameraObject: keeps its object's forward axis on the main camera
// (world up as up), for markers and indicators that must face the player.
#include "engine/core/Component.h"

namespace Game::Disguise {

class LookAtCameraObject : public Engine::Component {
 public:
  void OnFrame() override;
};

}  // namespace Game::Disguise
