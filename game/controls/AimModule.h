#pragma once
// AimModule: draws the ballistic trajectory of a projectile with a line
// renderer, refreshed every physics step between StartAim and StopAim.
// Point i (0 .. linePoint - 1) is where the projectile is after
// t = accurate x i seconds: launch + forward x speed x t + gravity x t² / 2,
// from the spawner's position along its forward axis, with the physics
// world's gravity. The refresh loop is bound to the line renderer.
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/fx/LineRenderer.h"
#include "engine/tween/Sequence.h"

namespace Game::Player::Module {

class AimModule {
 public:
  // Authoring data.
  Engine::Ref<Engine::LineRenderer> lineRenderer;
  Engine::Ref<Engine::Transform> bulletSpawner;  // launch point and direction (forward axis)
  float accurate = 0.1f;                         // seconds between trajectory points
  int linePoint = 100;                           // number of trajectory points

  // Launch speed, units per second.
  void Init(float bulletSpeed) { _speed = bulletSpeed; }
  void StartAim();
  void StopAim();
  void ShowTrajectory();

  float LaunchSpeed() const { return _speed; }
  const Engine::Sequence& AimSequence() const { return _aimSequence; }

  void VisitFields(Engine::FieldVisitor& v);

 private:
  Engine::Sequence _aimSequence;
  float _speed = 0;
};

}  // namespace Game::Player::Module
