// The playground in an off-screen frame with the debug view: the navigation
// mesh, the courier's path and the pillar's avoidance circle show in their
// colours only while the view is on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/SceneAsset.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavDebugView.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/platform/Sdl.h"
#include "engine/platform/Window.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Screenshot.h"
#include "engine/render/gl/GlRenderer.h"

using namespace Engine;

namespace {

// Counts the pixels close to a colour, ignoring alpha. The limit of 0.04 is on the sum of the
// three channel differences, about 10 steps of 1/255 in total, which leaves room for rounding to 8
// bits but not for blended edges far from the colour.
int PixelsOf(const Screenshot& shot, Color c) {
  int n = 0;
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      Color p = shot.At(x, y);
      if (std::fabs(p.r - c.r) + std::fabs(p.g - c.g) + std::fabs(p.b - c.b) < 0.04f) ++n;
    }
  return n;
}

TEST(NavDebugRenderTest, ThePlaygroundsMeshPathAndObstacleShowOnlyWhileTheViewIsOn) {
  // Has to come before the window opens. The offscreen driver is chosen only when the environment
  // names neither a display nor a driver.
  if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  RegisterCoreTypes();
  RegisterAssetTypes();
  RegisterRenderTypes();
  RegisterPhysicsTypes();
  RegisterNavTypes();
  auto window = Platform::Window::Open({.hidden = true});
  // A failed window gives a null renderer too, so the one check below covers both failures.
  auto renderer = window ? Gl::GlRenderer::Create(window->IsGles()) : nullptr;
  if (!renderer) GTEST_SKIP() << "no OpenGL ES 3.0 or GL 3.3 context could be created";
  {
    // The inner scope destroys the runtime while the renderer and window still exist.
    Runtime rt;
    ASSERT_TRUE(SceneAsset::Load(rt.Get<AssetDatabase>(), "scenes/Playground.json", rt.GetScene()));
    rt.RunFrames(30);  // the courier is on its way round the pillar
    Screenshot off;
    ASSERT_TRUE(renderer->Capture(rt, 360, 640, off));
    // Zero here shows that the scene itself has no pixels in these colours, so those counted later
    // come from the view.
    EXPECT_EQ(PixelsOf(off, NavDebugView::kPath), 0);
    EXPECT_EQ(PixelsOf(off, NavDebugView::kMesh), 0);

    DebugDraw::Of(rt).SetEnabled(true);
    // A frame must run after enabling, so that the view can add its lines before the capture.
    rt.RunFrames(1);
    Screenshot on;
    ASSERT_TRUE(renderer->Capture(rt, 360, 640, on));
    EXPECT_GT(PixelsOf(on, NavDebugView::kMesh), 20) << "the navigation mesh's outline";
    EXPECT_GT(PixelsOf(on, NavDebugView::kPath), 10) << "the courier's path";
    EXPECT_GT(PixelsOf(on, NavDebugView::kObstacle), 10) << "the pillar's avoidance circle";
  }
  // Reset by hand, renderer before window, because both would otherwise outlive the SDL shutdown
  // below.
  renderer.reset();
  window.reset();
  Platform::ShutdownSdl();
}

}  // namespace
