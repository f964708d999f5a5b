#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Window.h"
#include "engine/render/gl/GlImmediateGui.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/ImmediateGui.h"

using namespace Engine;

namespace {

// A magenta ImGui window over the top-left corner of the frame.
class MagentaPanel : public Component {
 public:
  void OnImmediateGui() override {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(300, 200));
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(1, 0, 1, 1));
    ImGui::Begin("Panel", nullptr, ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoDecoration);
    ImGui::Text("debug");
    ImGui::End();
    ImGui::PopStyleColor();
  }
};

TEST(ImmediateGuiRenderTest, TheWindowBackendDrawsHookWindowsOverTheFrame) {
  if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  auto window = Platform::Window::Open({.hidden = true});
  auto renderer = window ? Gl::GlRenderer::Create(window->IsGles()) : nullptr;
  if (!renderer) GTEST_SKIP() << "no OpenGL ES 3.0 or GL 3.3 context could be created (no display, no EGL)";
  Runtime rt;
  ImmediateGui& gui = ImmediateGui::Of(rt);
  auto backend = Gl::GlImmediateGui::Attach(*window, gui);
  ASSERT_TRUE(backend);
  GameObject::Create("Debug")->AddComponent<MagentaPanel>();
  rt.RunFrames(2);  // ImGui places new windows on their second frame
  Screenshot shot;
  ASSERT_TRUE(renderer->Capture(rt, 720, 1280, shot, [&] { gui.Present(); }));
  Color inside = shot.At(150, 100), outside = shot.At(500, 600);
  EXPECT_GT(inside.r, 0.95f);
  EXPECT_LT(inside.g, 0.05f);
  EXPECT_GT(inside.b, 0.95f);
  EXPECT_FALSE(outside.r > 0.95f && outside.g < 0.05f && outside.b > 0.95f) << "only the panel is magenta";
}

// A headless run has no window backend: a screenshot draws the frame
// through a painter of its own, made after the frame was laid out (so the
// frame's draw commands name no font texture yet).
TEST(ImmediateGuiRenderTest, AHeadlessScreenshotDrawsTheFrameThroughItsOwnPainter) {
  if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Runtime rt;
  ImmediateGui& gui = ImmediateGui::Of(rt);
  GameObject::Create("Debug")->AddComponent<MagentaPanel>();
  rt.RunFrames(2);
  auto window = Platform::Window::Open({.hidden = true});
  auto renderer = window ? Gl::GlRenderer::Create(window->IsGles()) : nullptr;
  if (!renderer) GTEST_SKIP() << "no OpenGL ES 3.0 or GL 3.3 context could be created (no display, no EGL)";
  auto painter = Gl::GlImmediateGui::ForCapture(gui, window->IsGles());
  ASSERT_TRUE(painter);
  EXPECT_EQ(gui.Backend(), nullptr) << "headless frames stay without a backend";
  Screenshot shot;
  ASSERT_TRUE(renderer->Capture(rt, 720, 1280, shot, [&] { gui.DrawFrameWith(*painter); }));
  Color inside = shot.At(150, 100);
  EXPECT_GT(inside.r, 0.95f);
  EXPECT_LT(inside.g, 0.05f);
  EXPECT_GT(inside.b, 0.95f) << "the panel is drawn with the font atlas's white texel";

  // A frame without immediate-mode code draws nothing, not the last one again.
  Destroy(&rt.GetScene().Roots()[0]->GetGameObject());
  rt.RunFrames(2);
  ASSERT_TRUE(renderer->Capture(rt, 720, 1280, shot, [&] { gui.DrawFrameWith(*painter); }));
  inside = shot.At(150, 100);
  EXPECT_FALSE(inside.r > 0.95f && inside.g < 0.05f && inside.b > 0.95f);
}

}  // namespace
