#pragma once
// Small scenes for the physics tests: a runtime stepped one physics step per
// frame (frame time = the fixed step), and helpers that build objects.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace PhysicsTest {

using namespace Engine;

struct World {
  Runtime runtime;
  PhysicsWorld& world = PhysicsWorld::Of(runtime);

  // One frame of exactly one physics step.
  void Step(int steps = 1) { runtime.RunFrames(steps, runtime.GetTime().fixedDeltaTime); }

  GameObject* Object(const std::string& name, Vector3 at = {}) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform().SetPosition(at);
    return go;
  }
  // A static box floor whose top is at y = 0.
  GameObject* Floor(float half = 20.0f) {
    GameObject* go = Object("Floor", {0, -0.5f, 0});
    go->AddComponent<BoxCollider>()->size = {2 * half, 1, 2 * half};
    return go;
  }
  Rigidbody* Box(const std::string& name, Vector3 at, Vector3 size = Vector3::One(), float mass = 1.0f) {
    GameObject* go = Object(name, at);
    go->AddComponent<BoxCollider>()->size = size;
    Rigidbody* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(mass);
    return rb;
  }
  Rigidbody* Ball(const std::string& name, Vector3 at, float radius = 0.5f, float mass = 1.0f) {
    GameObject* go = Object(name, at);
    go->AddComponent<SphereCollider>()->radius = radius;
    Rigidbody* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(mass);
    return rb;
  }
};

}  // namespace PhysicsTest
