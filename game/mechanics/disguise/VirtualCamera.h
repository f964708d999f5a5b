#pragma once
// VirtualCamera: names one of the thief's virtual cameras by its camera's
// name. Authoring data only; nothing switches cameras through it (the thief
// holds its two cameras directly, see VirtualCameraModule).
#include <string>

#include "engine/core/Reflection.h"

namespace Game::Player::Module {

struct VirtualCamera {
  std::string cameraName;

  void VisitFields(Engine::FieldVisitor& v) { v.Field("cameraName", cameraName); }
};

}  // namespace Game::Player::Module
