#pragma once
// A runtime with a tween manager and a float to animate, stepped like the game.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"

namespace TweenTest {

inline constexpr float kFrame = 1.0f / 60.0f;

struct Kit {
  Engine::Runtime runtime;
  float value = 0.0f;
  std::vector<std::string> log;  // callback trace

  Engine::TweenManager& Tweens() { return runtime.Get<Engine::TweenManager>(); }
  Engine::Tween FloatTo(float end, float duration) {
    return Tweens().Float([this] { return value; }, [this](float v) { value = v; }, end, duration);
  }
  void Frames(int n, float dt = kFrame) { runtime.RunFrames(n, dt); }
  // Records every callback of `t` into `log` under `name`.
  template <class H>
  H& Trace(H& t, const std::string& name) {
    t.WhenStarted([this, name] { log.push_back(name + ":start"); })
        .WhenResumed([this, name] { log.push_back(name + ":play"); })
        .WhenUpdated([this, name] { log.push_back(name + ":update"); })
        .WhenLoopEnds([this, name] { log.push_back(name + ":loop"); })
        .WhenCompleted([this, name] { log.push_back(name + ":complete"); })
        .WhenKilled([this, name] { log.push_back(name + ":kill"); });
    return t;
  }
};

}  // namespace TweenTest
