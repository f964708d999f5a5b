#pragma once
// Small clips built in code and an object that plays them, in a real runtime.
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace AnimTest {

// Local x from 0 to 10 over `length` seconds.
inline std::shared_ptr<Engine::AnimationClip> MoveClip(std::string name, Engine::WrapMode wrap, float length = 1.0f) {
  auto c = std::make_shared<Engine::AnimationClip>();
  c->name = std::move(name);
  c->wrapMode = wrap;
  Engine::ClipCurve curve;
  curve.property = Engine::ClipProperty::LocalPosition;
  curve.keys = {{0.0f, {0, 0, 0, 0}}, {length, {10, 0, 0, 0}}};
  c->curves.push_back(curve);
  return c;
}

struct PlayerFixture {
  Engine::Runtime runtime;
  Engine::GameObject* go = nullptr;
  Engine::ClipPlayer* player = nullptr;

  explicit PlayerFixture(bool playAutomatically = false) {
    go = Engine::GameObject::Create("Mover");
    player = go->AddComponent<Engine::ClipPlayer>();
    player->playAutomatically = playAutomatically;
  }
  float X() const { return go->GetTransform().LocalPosition().x; }
  void Run(int frames, float dt = 0.1f) { runtime.RunFrames(frames, dt); }
};

}  // namespace AnimTest
