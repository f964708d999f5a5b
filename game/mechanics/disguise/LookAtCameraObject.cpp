#include "game/mechanics/disguise/LookAtCameraObject.h"

#include "engine/core/Camera.h"
#include "engine/core/Transform.h"

namespace Game::Disguise {

void LookAtCameraObject::OnFrame() {
  // Without a main camera (a headless run without one) there is nothing to face.
  if (Engine::Camera* camera = Engine::Camera::Main()) GetTransform().LookAt(camera->GetTransform().Position());
}

}  // namespace Game::Disguise
