#pragma once
// RigModule: turns the thief's head toward a watcher and back, by moving the
// look-at target of its animation rig.
//
// STAND-IN until the thief's visuals are built: the rig target does not move
// yet; each call is noted in StandInCalls() as "LookAt <object>" or
// "ResetLookAt".
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace Game::Player::Module {

class RigModule {
 public:
  void LookAt(Engine::Transform* target);
  void ResetLookAt();

  const std::vector<std::string>& StandInCalls() const { return _standInCalls; }

  void VisitFields(Engine::FieldVisitor& v) { (void)v; }

 private:
  std::vector<std::string> _standInCalls;
};

}  // namespace Game::Player::Module
