/*
 * Keeps at most one of its two cameras on by disabling both before enabling the one asked for, so
 * choosing an unset camera leaves both off.
 */
#include "game/mechanics/disguise/VirtualCameraModule.h"

namespace Game::Player::Module {

void VirtualCameraModule::DisableAllCameras() {
  if (Engine::VirtualCamera* camera = movePlayerVC.Get()) camera->SetEnabled(false);
  if (Engine::VirtualCamera* camera = transformedPlayerVC.Get()) camera->SetEnabled(false);
}

void VirtualCameraModule::EnableCamera(Engine::VirtualCamera* camera) {
  DisableAllCameras();
  if (camera) camera->SetEnabled(true);
}

void VirtualCameraModule::SetMovePlayerVC() { EnableCamera(movePlayerVC.Get()); }

void VirtualCameraModule::SetTransformedPlayerVC() { EnableCamera(transformedPlayerVC.Get()); }

}  // namespace Game::Player::Module
