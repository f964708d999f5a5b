#pragma once
// VirtualCameraController: marks the object that holds a scene's virtual
// cameras. It has no behaviour; the thief switches its cameras itself
// (VirtualCameraModule).
#include "engine/core/Component.h"

namespace Game::Player {

class VirtualCameraController : public Engine::Component {};

}  // namespace Game::Player
