#pragma once
// A runtime stepped one physics step per frame (frame time = the fixed step),
// so "N frames" is also "N physics steps" and N x 0.02 s.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenManager.h"

namespace ControlsTest {

struct Steps {
  Engine::Runtime runtime;
  Engine::PhysicsWorld& world = Engine::PhysicsWorld::Of(runtime);
  Engine::TweenManager& tweens = runtime.Get<Engine::TweenManager>();

  void Seconds(float s) { Frames(static_cast<int>(s / 0.02f + 0.5f)); }
  void Frames(int n) { runtime.RunFrames(n, runtime.GetTime().fixedDeltaTime); }
};

}  // namespace ControlsTest
