/*
 * Renders the demo scene off-screen and checks pixels of the result. The window and renderer are
 * made once for the suite, while each test loads the scene into a runtime of its own and runs 30
 * frames. A test then changes settings, materials or draw lists, captures a 720 x 1280 image and
 * compares colours at places worked out from the camera or the interface layout. Screen positions
 * count y from the bottom and image rows from the top, so row = 1279 - y. Without a GL context the
 * tests are skipped.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/assets/AssetTypes.h"
#include "engine/core/Camera.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Sdl.h"
#include "engine/platform/Window.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/DemoScene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenDrawList.h"
#include "engine/render/WorldDrawList.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"

using namespace Engine;

namespace {

// The sum of the differences in red, green and blue, from 0 to 3 for colours in 0 to 1; alpha is
// ignored.
float Distance(Color a, Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }
float Luma(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// A hidden window gives the GL context; the frames themselves go to an
// off-screen framebuffer. Without a display, SDL's off-screen (EGL) driver.
class DemoSceneRenderTest : public ::testing::Test {
 protected:
  // The video driver is chosen before the window is opened, and only if the environment names
  // neither a display nor a driver. If no window opens, renderer_ stays null, which SetUp takes as
  // the sign to skip.
  static void SetUpTestSuite() {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    RegisterCoreTypes();
    RegisterAssetTypes();
    RegisterUiTypes();
    RegisterRenderTypes();
    // The static pointers own what release() hands over; TearDownTestSuite deletes it.
    window_ = Platform::Window::Open({.hidden = true}).release();
    if (window_) renderer_ = Gl::GlRenderer::Create(window_->IsGles()).release();
  }
  static void TearDownTestSuite() {
    // The renderer goes first, while the window's GL context still exists for its objects.
    delete renderer_;
    delete window_;
    renderer_ = nullptr;
    window_ = nullptr;
    Platform::ShutdownSdl();
  }
  void SetUp() override {
    if (!renderer_) GTEST_SKIP() << "no OpenGL ES 3.0 or GL 3.3 context could be created (no display, no EGL)";
    ASSERT_TRUE(DemoScene::Load(rt));
    rt.RunFrames(30);
  }
  // Screen rectangle of an interface object, pixels from the bottom left.
  Rect ScreenRectOf(std::string_view path) {
    // A missing object or a plain Transform gives an empty rectangle; the width checks in the
    // tests then fail instead of a null pointer being used.
    GameObject* go = rt.GetScene().Find(path);
    EXPECT_NE(go, nullptr) << path;
    auto* r = go ? dynamic_cast<RectTransform*>(&go->GetTransform()) : nullptr;
    return r ? r->ScreenRect() : Rect{};
  }
  Screenshot Capture() {
    // Captures without running a frame, so a test sees its changes to settings, materials and draw
    // lists on the scene as it stands.
    Screenshot shot;
    EXPECT_TRUE(renderer_->Capture(rt, 720, 1280, shot));
    return shot;
  }

  static Platform::Window* window_;
  static Gl::GlRenderer* renderer_;
  Runtime rt;
};
Platform::Window* DemoSceneRenderTest::window_ = nullptr;
Gl::GlRenderer* DemoSceneRenderTest::renderer_ = nullptr;

TEST_F(DemoSceneRenderTest, ShowsTheBackgroundAtTheCornersAndLitGeometryInTheMiddle) {
  Screenshot shot = Capture();
  ASSERT_EQ(shot.width, 720);
  ASSERT_EQ(shot.height, 1280);
  Color background = Camera::Main()->backgroundColor;
  for (auto [x, y] : {std::pair{2, 2}, {717, 2}, {2, 1277}, {717, 1277}}) {
    SCOPED_TRACE("corner " + std::to_string(x) + ", " + std::to_string(y));
    EXPECT_LT(Distance(shot.At(x, y), background), 0.02f);
  }
  // The middle third: mostly geometry, in several shades of light.
  int geometry = 0, samples = 0;
  std::set<int> shades;  // luma in steps of 1/20
  // The middle third in both directions, sampled every 8 pixels: 54 rows of 30 make 1620 samples,
  // of which more than 1215 must differ from the background.
  for (int y = 427; y < 853; y += 8)
    for (int x = 240; x < 480; x += 8) {
      ++samples;
      Color c = shot.At(x, y);
      if (Distance(c, background) < 0.05f) continue;
      ++geometry;
      // A luma of 0.52 falls in step 10 and 0.57 in step 11, so tiny differences within a step
      // don't count as another shade.
      shades.insert(static_cast<int>(Luma(c) * 20.0f));
    }
  EXPECT_GT(geometry, samples * 3 / 4);
  EXPECT_GE(shades.size(), 2u) << "lit faces differ in brightness";
}

TEST_F(DemoSceneRenderTest, CaptionTextIsDrawnWhereTheCaptionIs) {
  Screenshot shot = Capture();
  Color background = Camera::Main()->backgroundColor;
  Rect box = ScreenRectOf(DemoScene::kCaptionObject);  // bottom-left origin; the image is top row first
  ASSERT_GT(box.width, 300.0f);
  int white = 0, sky = 0;
  for (int y = static_cast<int>(box.YMin()); y < static_cast<int>(box.YMax()); y += 2)
    for (int x = static_cast<int>(box.XMin()); x < static_cast<int>(box.XMax()); x += 2) {
      // Flips the row, because the rectangle counts from the bottom and the image from the top.
      Color c = shot.At(x, 1279 - y);
      if (Distance(c, Color::White()) < 0.1f) ++white;
      if (Distance(c, background) < 0.05f) ++sky;
    }
  EXPECT_GT(white, 300) << "white letters";
  // A filled white box would pass the count of white pixels, but would leave little sky between
  // the letters.
  EXPECT_GT(sky, white) << "letters, not a filled box";
  // Above and below the caption is only sky.
  EXPECT_LT(Distance(shot.At(360, 1279 - static_cast<int>(box.YMax()) - 20), background), 0.02f);
}

TEST_F(DemoSceneRenderTest, ButtonImageIsDrawnInItsColour) {
  Screenshot shot = Capture();
  Rect button = ScreenRectOf(DemoScene::kButtonObject);
  ASSERT_GT(button.width, 100.0f);
  const Color orange(0xF2 / 255.0f, 0x8C / 255.0f, 0x28 / 255.0f);
  // Near its left and right edges (the label sits in the middle), and just outside.
  int y = 1279 - static_cast<int>(button.Center().y);
  EXPECT_LT(Distance(shot.At(static_cast<int>(button.XMin()) + 6, y), orange), 0.03f);
  EXPECT_LT(Distance(shot.At(static_cast<int>(button.XMax()) - 6, y), orange), 0.03f);
  // Six pixels outside the edge the colour must be different, which pins the image to its
  // rectangle.
  EXPECT_GT(Distance(shot.At(static_cast<int>(button.XMin()) - 6, y), orange), 0.2f);
  // The white label inside it.
  int white = 0;
  // Scans the single row through the button's centre, where the label crosses it.
  for (int x = static_cast<int>(button.XMin()); x < static_cast<int>(button.XMax()); ++x)
    white += Distance(shot.At(x, y), Color::White()) < 0.1f;
  EXPECT_GT(white, 10) << "the PLAY label";
}

TEST_F(DemoSceneRenderTest, DesktopGlDrawsTheSameFrameWithTheSameShaders) {
  // Taken before the second window is opened, while the suite's own context is still the current
  // one.
  Screenshot es = Capture();
  ASSERT_TRUE(window_->IsGles()) << "the first choice is OpenGL ES 3.0";
  auto desktop = Platform::Window::Open({.hidden = true, .desktopGlFirst = true});
  if (!desktop || desktop->IsGles()) GTEST_SKIP() << "no desktop GL 3.3 core context here";
  Screenshot core;
  {
    // The argument says the context is not OpenGL ES. The block ends the renderer before its
    // window is closed, so its GL objects go while their context exists.
    auto renderer = Gl::GlRenderer::Create(false);
    ASSERT_TRUE(renderer) << "the shaders build as 330 core";
    ASSERT_TRUE(renderer->Capture(rt, 720, 1280, core));
  }
  desktop.reset();
  // Makes the suite's context current again; the later tests draw with renderer_, whose objects
  // belong to it.
  SDL_GL_MakeCurrent(window_->Handle(), window_->Context());
  ASSERT_EQ(core.rgba.size(), es.rgba.size());
  size_t differing = 0;
  // The bytes are widened to int before the subtraction, so it can go below zero. The image has
  // 720 * 1280 * 4 = 3686400 bytes, and fewer than 3686 may differ by more than 3.
  for (size_t i = 0; i < es.rgba.size(); ++i) differing += std::abs(es.rgba[i] - core.rgba[i]) > 3;
  EXPECT_LT(differing, es.rgba.size() / 1000);
}

TEST_F(DemoSceneRenderTest, DissolveOneHidesAnObjectAndWorldTrianglesDrawUnlit) {
  GameObject* thiefObject = rt.GetScene().Find("Demo/Thief");
  ASSERT_NE(thiefObject, nullptr);
  Transform* thief = &thiefObject->GetTransform();
  // A point 1.1 units above the object's origin, on the body rather than at the feet.
  Vector3 body = thief->Position() + Vector3{0, 1.1f, 0};
  Vector3 onScreen = Camera::Main()->WorldToScreenPoint(body);
  int px = static_cast<int>(onScreen.x), py = 1279 - static_cast<int>(onScreen.y);
  Screenshot before = Capture();

  auto dissolved = std::make_shared<Material>(Color::White());
  dissolved->SetFloat("_Dissolve", 1.0f);
  thiefObject->GetComponent<MeshRenderer>()->SetMaterial(dissolved);
  Screenshot after = Capture();
  EXPECT_GT(Distance(before.At(px, py), after.At(px, py)), 0.3f) << "the body is gone; the floor shows through";

  // A world-space quad in front of the body, unlit: exactly its colour.
  Vector3 toCamera = (Camera::Main()->GetTransform().Position() - body).Normalized();
  // The centre moves one unit along the line from the body to the camera, so it covers the same
  // pixel and lies in front. The half sides of 0.2 make a quad of 0.4 by 0.4.
  Vector3 c = body + toCamera * 1.0f, r = Camera::Main()->GetTransform().Right() * 0.2f,
          u = Camera::Main()->GetTransform().Up() * 0.2f;
  WorldDrawList::Of(rt).AddQuad(c - r - u, c + r - u, c + r + u, c - r + u, Color(1.0f, 0.0f, 1.0f, 1.0f));
  Screenshot withQuad = Capture();
  EXPECT_LT(Distance(withQuad.At(px, py), Color::Magenta()), 0.02f);
}

TEST_F(DemoSceneRenderTest, LinearFogFadesDistantGeometryToTheFogColour) {
  RenderSettings& look = rt.Get<RenderSettings>();
  look.fogColor = Color(1.0f, 0.0f, 0.0f);
  look.fogStart = 1.0f;
  look.fogEnd = 2.0f;  // everything drawn lies beyond: all red
  Screenshot fogged = Capture();
  EXPECT_LT(Distance(fogged.At(360, 640), Color::Red()), 0.02f);
  // At about 10 units the fog is (10 - 1) / (1000 - 1), or roughly 0.9 %.
  look.fogEnd = 1000.0f;  // the middle of the view, ~10 units away, is barely tinted
  Screenshot thin = Capture();
  EXPECT_GT(Distance(thin.At(360, 640), Color::Red()), 0.5f);
  look.fog = false;
  Screenshot clear = Capture();
  // Compares only red, because the tint is too faint for a check against a fixed colour.
  EXPECT_LT(clear.At(360, 640).r, thin.At(360, 640).r) << "no fog, no red tint";
}

TEST_F(DemoSceneRenderTest, ExponentialFogFollowsTheDensityAndIgnoresTheLinearRange) {
  RenderSettings& look = rt.Get<RenderSettings>();
  look.fogColor = Color(1.0f, 0.0f, 0.0f);
  look.fogStart = 1000.0f;
  look.fogEnd = 2000.0f;  // linear fog would leave the view clear
  struct Case {
    FogMode mode;
    float density;
    bool red;
  };
  // The middle of the view is ~10 units away: density 2 gives exp(-20), 0.001 almost nothing.
  for (Case c : {Case{FogMode::Exponential, 2.0f, true}, Case{FogMode::Exponential, 0.001f, false},
                 Case{FogMode::ExponentialSquared, 2.0f, true}, Case{FogMode::ExponentialSquared, 0.01f, false}}) {
    // Squared fog at density 0.01 and distance 10 gives exp(-0.1 * 0.1), about 0.99, so the view
    // stays nearly clear; plain fog at 0.001 gives exp(-0.01), also about 0.99.
    look.fogMode = c.mode;
    look.fogDensity = c.density;
    float toRed = Distance(Capture().At(360, 640), Color::Red());
    if (c.red)
      EXPECT_LT(toRed, 0.02f) << "mode " << static_cast<int>(c.mode) << " density " << c.density;
    else
      EXPECT_GT(toRed, 0.5f) << "mode " << static_cast<int>(c.mode) << " density " << c.density;
  }
}

TEST_F(DemoSceneRenderTest, TurningTheLightChangesTheShading) {
  Screenshot before = Capture();
  // Light from below: the upward faces only get the ambient light.
  for (Transform* root : rt.GetScene().Roots())
    if (Transform* sun = root->Find("Sun")) sun->SetEulerAngles({-60, 0, 0});
  Screenshot after = Capture();
  // The same pixel is read from both images, so the light is the only thing that changed.
  Color floorBefore = before.At(360, 950), floorAfter = after.At(360, 950);  // a tile's top
  EXPECT_LT(Luma(floorAfter), Luma(floorBefore) - 0.2f);
}

TEST_F(DemoSceneRenderTest, ScreenQuadsDrawOverTheSceneAndPngRoundTrips) {
  ScreenDrawList::Of(rt).AddRect({100, 1100, 50, 40}, Color::Magenta());  // pixels from the bottom left
  Screenshot shot = Capture();
  // Top-row-first image: screen y 1100..1140 is image rows 140..180.
  EXPECT_LT(Distance(shot.At(125, 1280 - 1120), Color::Magenta()), 0.02f);
  // Image row 120 is above the rectangle's top row of 140. A quad drawn too tall would show here,
  // and one drawn upside down would fail the check before it.
  EXPECT_GT(Distance(shot.At(125, 1280 - 1160), Color::Magenta()), 0.2f);

  std::string path = (std::filesystem::temp_directory_path() / "mh-render-test.png").string();
  ASSERT_TRUE(shot.WritePng(path));
  int w = 0, h = 0, n = 0;
  // Asks for 4 channels so that the decoded pixels have the layout of shot.rgba and can be
  // compared byte by byte.
  unsigned char* png = stbi_load(path.c_str(), &w, &h, &n, 4);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(w, 720);
  EXPECT_EQ(h, 1280);
  EXPECT_TRUE(std::equal(shot.rgba.begin(), shot.rgba.end(), png));
  stbi_image_free(png);
  std::filesystem::remove(path);
}

}  // namespace

TEST_F(DemoSceneRenderTest, DebugLinesDrawOverTheSceneOnlyWhileTheViewIsOn) {
  // A vertical magenta line through the thief's body, which stands in front of it.
  GameObject* thief = rt.GetScene().Find("Demo/Thief");
  ASSERT_NE(thief, nullptr);
  Vector3 body = thief->GetTransform().Position() + Vector3{0, 1.1f, 0};
  // Subtracting forward times -2 moves the point 2 units further from the camera, so the body
  // hides it unless the line ignores depth.
  Vector3 behind = body - Camera::Main()->GetTransform().Forward() * -2.0f;
  DebugDraw& debug = DebugDraw::Of(rt);
  // The source refers to a local variable, so frames that call it may run only inside this test.
  debug.AddSource([&](DebugDraw& d) { d.AddLine(behind - Vector3{0, 0.5f, 0}, behind + Vector3{0, 0.5f, 0}, Color::Magenta()); });
  Vector3 onScreen = Camera::Main()->WorldToScreenPoint(behind);
  int px = static_cast<int>(std::lround(onScreen.x)), py = 1279 - static_cast<int>(std::lround(onScreen.y));
  // The line is thin and its position is rounded to a pixel, so two pixels to either side are
  // searched on the row.
  auto magentaNear = [&](const Screenshot& shot) {
    for (int dx = -2; dx <= 2; ++dx)
      if (Distance(shot.At(px + dx, py), Color::Magenta()) < 0.05f) return true;
    return false;
  };
  rt.RunFrames(1);
  EXPECT_FALSE(magentaNear(Capture())) << "off: nothing drawn";
  debug.SetEnabled(true);
  // Switching the view on draws nothing by itself; a frame has to run for the source to add its
  // line.
  rt.RunFrames(1);
  EXPECT_TRUE(magentaNear(Capture())) << "on: drawn unlit, unfogged, through the body in front";
}
