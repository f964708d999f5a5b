// A phone may lose the GL context while the game is in the background; SDL
// then makes a new one and says so (SDL_RENDER_DEVICE_RESET). The renderer
// and the interface's backend build their objects again and draw the same
// frame as before. Here the loss is made by hand: a new context on the same
// window, the old one deleted.
#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdlib>

#include "engine/assets/AssetTypes.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Sdl.h"
#include "engine/platform/SdlInput.h"
#include "engine/platform/Window.h"
#include "engine/render/DemoScene.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/gl/GlImmediateGui.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/UiTypes.h"

using namespace Engine;

namespace {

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

TEST(ContextLossRenderTest, TheRendererAndTheInterfaceDrawTheSameFrameOnANewContext) {
  if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  RegisterCoreTypes();
  RegisterAssetTypes();
  RegisterUiTypes();
  RegisterRenderTypes();
  auto window = Platform::Window::Open({.hidden = true});
  auto renderer = window ? Gl::GlRenderer::Create(window->IsGles()) : nullptr;
  if (!renderer) GTEST_SKIP() << "no OpenGL ES 3.0 or GL 3.3 context could be created (no display, no EGL)";
  {
    Runtime rt;
    ImmediateGui& gui = ImmediateGui::Of(rt);
    auto backend = Gl::GlImmediateGui::Attach(*window, gui);
    ASSERT_TRUE(backend);
    ASSERT_TRUE(DemoScene::Load(rt));
    GameObject::Create("Debug")->AddComponent<MagentaPanel>();
    rt.RunFrames(2);
    Screenshot before;
    ASSERT_TRUE(renderer->Capture(rt, 720, 1280, before, [&] { gui.Present(); }));
    ASSERT_GT(before.At(150, 100).b, 0.95f) << "the panel is there to be lost";

    // What SDL does on a phone that lost the context, and tells the input layer.
    SDL_GLContext lost = static_cast<SDL_GLContext>(window->Context());
    SDL_GLContext fresh = SDL_GL_CreateContext(window->Handle());
    ASSERT_NE(fresh, nullptr) << SDL_GetError();
    SDL_GL_DeleteContext(lost);
    ASSERT_EQ(SDL_GL_MakeCurrent(window->Handle(), fresh), 0) << SDL_GetError();
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    ASSERT_EQ(SDL_PushEvent(&reset), 1) << SDL_GetError();
    Platform::SdlInput input;
    ASSERT_TRUE(input.Poll(rt));
    ASSERT_TRUE(input.TakeContextLost());
    EXPECT_FALSE(input.TakeContextLost()) << "said once";

    window->AdoptCurrentContext();
    EXPECT_EQ(window->Context(), fresh);
    ASSERT_TRUE(backend->RecreateAfterContextLoss(window->IsGles()));
    ASSERT_TRUE(renderer->RecreateAfterContextLoss());
    rt.RunFrames(1);
    Screenshot after;
    ASSERT_TRUE(renderer->Capture(rt, 720, 1280, after, [&] { gui.Present(); }));
    EXPECT_TRUE(after.rgba == before.rgba) << "the frame differs on the new context";
  }
  renderer.reset();
  window.reset();
  Platform::ShutdownSdl();
}

}  // namespace
