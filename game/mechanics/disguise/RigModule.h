#pragma once
// RigModule: turns the thief's head toward a watcher and back by sliding the
// look-at target of its animation rig (aim): it is moved under the watcher,
// or back under its rest parent (baseAim), keeping where it is in the world,
// then slides to its new parent's origin at lookAtSpeed units per second.
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace Game::Player::Module {

class RigModule {
 public:
  // Authoring data.
  Engine::Ref<Engine::Transform> baseAim;  // the target's rest parent
  Engine::Ref<Engine::Transform> aim;      // the target the rig follows
  float lookAtSpeed = 10;                  // units per second

  void LookAt(Engine::Transform* target);
  void ResetLookAt();
  // Straight back to rest, no slide (the level is unloaded).
  void Clear();

  void VisitFields(Engine::FieldVisitor& v) {
    v.Field("baseAim", baseAim);
    v.Field("aim", aim);
    v.Field("lookAtSpeed", lookAtSpeed);
  }

 private:
  void SlideUnder(Engine::Transform* parent);
};

}  // namespace Game::Player::Module
