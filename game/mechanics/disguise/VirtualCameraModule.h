#pragma once
// VirtualCameraModule: the thief's two virtual cameras — one live while it
// walks, one while it is disguised. Switching disables both, then enables
// the chosen one; a camera that is not set is simply not switched.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/render/VirtualCamera.h"

namespace Game::Player::Module {

class VirtualCameraModule {
 public:
  // Authoring data.
  Engine::Ref<Engine::VirtualCamera> movePlayerVC;         // while the thief walks
  Engine::Ref<Engine::VirtualCamera> transformedPlayerVC;  // while it is disguised

  void DisableAllCameras();
  void EnableCamera(Engine::VirtualCamera* camera);
  void SetMovePlayerVC();
  void SetTransformedPlayerVC();

  void VisitFields(Engine::FieldVisitor& v) {
    v.Field("movePlayerVC", movePlayerVC);
    v.Field("transformedPlayerVC", transformedPlayerVC);
  }
};

}  // namespace Game::Player::Module
