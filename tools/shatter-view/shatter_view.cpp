// shatter-view: three prop targets on a floor; the two outer ones shatter
// (MeshDestroy, three cascades) while the middle one stays whole. The scene
// runs in a window for a few seconds; with --shot FILE the frame at 0.35 s
// after the shattering is also written as a PNG.
//   shatter-view [--shot FILE] [--seconds S]
// Run from the project folder (it reads content/meshes/props).
#include <cstring>
#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Window.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Screenshot.h"
#include "engine/render/gl/GlRenderer.h"
#include "game/GameTypes.h"
#include "game/mechanics/bonus/destroy/MeshDestroy.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;

// The prop's mesh and renderer sit on a child object, while the root holds the position, the yaw
// in degrees and MeshDestroy. That component finds what to cut through the two pointers set here,
// so both must refer to the same child. The caller keeps the returned component to trigger the
// shattering.
Game::FreakObjects::MeshDestroy* Target(const std::string& prop, Vector3 at, float yaw) {
  auto mesh = Engine::AssetDatabase::Current().Load<Engine::Mesh>("meshes/props/" + prop + ".mesh.json");
  GameObject* root = GameObject::Create("Target " + prop);
  root->GetTransform().SetPosition(at);
  root->GetTransform().SetEulerAngles({0, yaw, 0});
  GameObject* meshObject = GameObject::Create(prop, &root->GetTransform());
  auto* filter = meshObject->AddComponent<Engine::MeshFilter>();
  filter->SetMesh(mesh);
  auto* destroy = root->AddComponent<Game::FreakObjects::MeshDestroy>();
  destroy->meshFilter = filter;
  destroy->meshRenderer = meshObject->AddComponent<Engine::MeshRenderer>();
  destroy->mass = 3.0f;
  destroy->explodeForce = 4.0f;
  destroy->cutCascades = 3;
  return destroy;
}

// The floor box is 1 thick and centred at y = -0.5, so its top lies at y = 0, the height at which
// main places the targets. The collider repeats the mesh's size; change both together.
void BuildScene() {
  GameObject* floor = GameObject::Create("Floor");
  floor->GetTransform().SetPosition({0, -0.5f, 0});
  floor->AddComponent<Engine::MeshFilter>()->SetMesh(
      Engine::PrimitiveMesh::Box({14, 1, 14}, Engine::Color{0.62f, 0.6f, 0.56f, 1}));
  floor->AddComponent<Engine::MeshRenderer>();
  floor->AddComponent<Engine::BoxCollider>()->size = {14, 1, 14};

  GameObject* light = GameObject::Create("Light");
  light->AddComponent<Engine::Light>()->intensity = 0.7f;
  light->GetTransform().SetRotation(Engine::Quaternion::LookRotation(Vector3(0.4f, -1.0f, 0.6f).Normalized()));

  GameObject* camera = GameObject::Create("Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<Engine::Camera>()->fieldOfView = 50;
  const Vector3 eye{0, 2.9f, -5.6f};
  // LookRotation takes a direction, not a point, hence target minus eye: (0, -2.45, 6), forward
  // and slightly down.
  camera->GetTransform().SetPositionAndRotation(eye, Engine::Quaternion::LookRotation(Vector3(0, 0.45f, 0.4f) - eye));
}

}  // namespace

int main(int argc, char** argv) {
  std::string shot;
  float seconds = 3.0f;
  // An option counts only when a value follows it, so a trailing --shot is ignored. The inner ++i
  // skips the value.
  for (int i = 1; i + 1 < argc; ++i) {
    if (!std::strcmp(argv[i], "--shot")) shot = argv[++i];
    else if (!std::strcmp(argv[i], "--seconds")) seconds = std::stof(argv[++i]);
  }
  Game::RegisterAllTypes();
  Engine::Runtime runtime(Engine::RuntimeOptions{4});
  auto window = Engine::Platform::Window::Open({.title = "shatter-view"});
  if (!window) return 1;
  auto renderer = Engine::Gl::GlRenderer::Create(window->IsGles());
  if (!renderer) return 1;
  int width = 0, height = 0;
  window->PixelSize(width, height);
  Engine::Screen::SetSize(width, height);
  BuildScene();
  auto* left = Target("vase", {-0.95f, 0, 0.2f}, 20);
  Target("snowman", {0, 0, 0.9f}, 0);
  auto* right = Target("crate", {0.9f, 0, 0.2f}, -25);

  const float dt = 1.0f / 60;
  // Without --shot the picture counts as taken already, which skips the capture and lets the run
  // end with status 0.
  bool shattered = false, shotTaken = shot.empty();
  // Time is counted in fixed steps, not read from a clock: the default 3 s make 180 frames.
  for (int frame = 0; frame * dt < seconds; ++frame) {
    // True first at frame 30. The flag keeps later frames from shattering the targets again.
    if (!shattered && frame * dt >= 0.5f) {
      left->DestroyMesh();
      right->DestroyMesh();
      shattered = true;
      Engine::Log::Info("shatter-view: " + std::to_string(left->Pieces().size() + right->Pieces().size()) + " pieces");
    }
    runtime.Step(dt);
    renderer->DrawFrame(runtime, width, height);
    window->Swap();
    // True first at frame 51, after the step and draw, so the pieces have moved for 22 steps
    // (frames 30 to 51).
    if (!shotTaken && frame * dt >= 0.85f) {
      Engine::Screenshot image;
      if (!renderer->Capture(runtime, width, height, image) || !image.WritePng(shot)) return 1;
      Engine::Log::Info("shatter-view: wrote " + shot);
      shotTaken = true;
    }
  }
  // A run of 0.85 s or less ends before the requested picture is taken and so returns 1.
  return shotTaken ? 0 : 1;
}
