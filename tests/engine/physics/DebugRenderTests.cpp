// The physics debug view in an off-screen frame: the colliders appear in
// their colours only while the view is on. The scene is built here rather
// than loaded, so other modules' pieces in the playground do not matter.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsDebugView.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Sdl.h"
#include "engine/platform/Window.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Screenshot.h"
#include "engine/render/gl/GlRenderer.h"

using namespace Engine;

namespace {

// Counts the pixels whose red, green and blue differences from c add up to less than 0.04, about
// 10 steps of 255 shared between the three channels. That absorbs rounding to bytes, while a line
// pixel blended noticeably with its background is not counted.
int PixelsOf(const Screenshot& shot, Color c) {
  int n = 0;
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      Color p = shot.At(x, y);
      if (std::fabs(p.r - c.r) + std::fabs(p.g - c.g) + std::fabs(p.b - c.b) < 0.04f) ++n;
    }
  return n;
}

// A floor, a trigger sphere, a falling crate and a kinematic box in front of
// a camera, as in the playground.
void BuildScene() {
  // No runtime is passed in, so the caller has to have one alive before this runs. The camera
  // stands 6 m up and 8 m back, and its 30 degree pitch brings the middle of the view down near
  // the origin.
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->GetTransform().SetPosition({0, 6, -8});
  cam->GetTransform().SetRotation(Quaternion::Euler(30, 0, 0));
  cam->AddComponent<Camera>();
  GameObject* floor = GameObject::Create("Floor");
  floor->GetTransform().SetPosition({0, -0.5f, 0});
  floor->AddComponent<BoxCollider>()->size = {8, 1, 8};
  GameObject* gate = GameObject::Create("Gate");
  gate->GetTransform().SetPosition({-1.5f, 1, 0});
  auto* sphere = gate->AddComponent<SphereCollider>();
  sphere->radius = 1;
  sphere->isTrigger = true;
  GameObject* crate = GameObject::Create("Crate");
  crate->GetTransform().SetPosition({1.5f, 3, 0});
  crate->AddComponent<BoxCollider>();
  // A body left at its defaults gives the dynamic colour; the Walker below differs by being set
  // kinematic, and the Floor by having no body.
  crate->AddComponent<Rigidbody>();
  GameObject* walker = GameObject::Create("Walker");
  walker->GetTransform().SetPosition({0, 0.5f, 1});
  walker->AddComponent<BoxCollider>();
  walker->AddComponent<Rigidbody>()->SetKinematic(true);
}

TEST(PhysicsDebugRenderTest, DebugViewDrawsTriggersAndBodiesOverTheScene) {
  // The driver has to be chosen before the window opens. An environment that already names a
  // display or a driver keeps its choice.
  if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  auto window = Platform::Window::Open({.hidden = true});
  auto renderer = window ? Gl::GlRenderer::Create(window->IsGles()) : nullptr;
  if (!renderer) GTEST_SKIP() << "no OpenGL ES 3.0 or GL 3.3 context could be created";
  {
    // The inner scope destroys the runtime and its scene while the renderer and the window still
    // exist.
    Runtime rt;
    BuildScene();
    rt.RunFrames(10);
    Screenshot off;
    ASSERT_TRUE(renderer->Capture(rt, 360, 640, off));
    EXPECT_EQ(PixelsOf(off, PhysicsDebugView::kTrigger), 0);
    EXPECT_EQ(PixelsOf(off, PhysicsDebugView::kDynamic), 0);
    EXPECT_EQ(PixelsOf(off, PhysicsDebugView::kKinematic), 0);

    DebugDraw::Of(rt).SetEnabled(true);
    // One more frame with the view on gives the physics code the chance to add its lines before
    // the capture.
    rt.RunFrames(1);
    Screenshot on;
    ASSERT_TRUE(renderer->Capture(rt, 360, 640, on));
    EXPECT_GT(PixelsOf(on, PhysicsDebugView::kTrigger), 50) << "the trigger's circles";
    EXPECT_GT(PixelsOf(on, PhysicsDebugView::kDynamic), 50) << "the crate's edges";
    EXPECT_GT(PixelsOf(on, PhysicsDebugView::kKinematic), 50) << "the kinematic box's edges";
    EXPECT_GT(PixelsOf(on, PhysicsDebugView::kStatic), 50) << "the floor's edges";
  }
  // Teardown runs against creation order: the renderer goes before the window that gave it its
  // context, and SDL itself goes last.
  renderer.reset();
  window.reset();
  Platform::ShutdownSdl();
}

}  // namespace
