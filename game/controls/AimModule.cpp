/*
 * Draws a projectile's predicted path by sampling the ballistic formula into a line renderer.
 * StartAim sets up an endless sequence in the fixed pass that calls ShowTrajectory, and StopAim
 * ends it and empties the line. Init should come before aiming, as the launch speed is 0 until
 * then.
 */
#include "game/controls/AimModule.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

namespace Game::Player::Module {

using Engine::Vector3;

void AimModule::VisitFields(Engine::FieldVisitor& v) {
  v.Field("lineRenderer", lineRenderer);
  v.Field("bulletSpawner", bulletSpawner);
  v.Field("accurate", accurate);
  v.Field("linePoint", linePoint);
}

void AimModule::StartAim() {
  Engine::LineRenderer* line = lineRenderer.Get();
  if (!line) {
    Engine::Log::Error("AimModule: no lineRenderer to draw the trajectory with");
    return;
  }
  line->SetPositionCount(std::max(0, linePoint));
  // A second StartAim replaces the running loop instead of adding another.
  _aimSequence.Kill();
  _aimSequence = Engine::Tweens().NewSequence();
  // Waits one fixed step, refreshes and repeats. The callback captures this module, while the loop
  // is bound to the line renderer, so the module must stay in place until the loop has ended.
  _aimSequence.Wait(Engine::Time::FixedDeltaTime())
      .ThenCall([this] { ShowTrajectory(); })
      .WithLoops(Engine::kEndlessLoops)
      .InPass(Engine::TweenPass::Fixed)
      .OwnedBy(*line);
}

void AimModule::StopAim() {
  if (Engine::LineRenderer* line = lineRenderer.Get()) line->SetPositionCount(0);
  _aimSequence.Kill();
  _aimSequence.Reset();
}

void AimModule::ShowTrajectory() {
  Engine::LineRenderer* line = lineRenderer.Get();
  Engine::Transform* spawner = bulletSpawner.Get();
  // Both references are looked up on every refresh, so a missing spawner just skips the update and
  // leaves the line as it was.
  if (!line || !spawner) return;
  const Vector3 origin = spawner->Position();
  const Vector3 velocity = spawner->Forward() * _speed;
  const Vector3 gravity = Engine::PhysicsWorld::Of(Engine::Runtime::Current()).Gravity();
  const int count = std::max(0, linePoint);
  std::vector<Vector3> points(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const float t = accurate * static_cast<float>(i);
    // With accurate 0.1, point 10 is at t = 1 s: origin plus one full velocity plus half of
    // gravity. Point 0 is the launch point itself.
    points[static_cast<size_t>(i)] = origin + velocity * t + gravity * (t * t / 2.0f);
  }
  line->SetPositions(std::move(points));
}

}  // namespace Game::Player::Module
