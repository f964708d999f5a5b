#pragma once
// CastModule: throws a bone from the thief's hand to a dog's catch point.
//
// STAND-IN until the thief's visuals are built: no bone is made or thrown
// yet; each throw is noted in StandInCalls() as "ThrowBone <catch> <aim>"
// with the names of the two points' objects ("-" for none).
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace Game::Player::Module {

class CastModule {
 public:
  void ThrowBone(Engine::Transform* baseBone, Engine::Transform* aim);

  const std::vector<std::string>& StandInCalls() const { return _standInCalls; }

  void VisitFields(Engine::FieldVisitor& v) { (void)v; }

 private:
  std::vector<std::string> _standInCalls;
};

}  // namespace Game::Player::Module
