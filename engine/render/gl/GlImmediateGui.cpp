#include "engine/render/gl/GlImmediateGui.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "engine/core/Log.h"
#include "engine/platform/Window.h"

namespace Engine::Gl {

std::unique_ptr<GlImmediateGui> GlImmediateGui::Attach(Platform::Window& window, ImmediateGui& gui) {
  std::unique_ptr<GlImmediateGui> backend(new GlImmediateGui(gui));
  gui.MakeCurrent();
  backend->sdl_ = ImGui_ImplSDL2_InitForOpenGL(window.Handle(), window.Context());
  // Both context kinds take the ES 3.0 shaders' dialect on Mesa; desktop GL gets its own.
  backend->gl_ = backend->sdl_ && ImGui_ImplOpenGL3_Init(window.IsGles() ? "#version 300 es" : "#version 330 core");
  if (!backend->gl_) {
    Log::Error("the immediate-mode interface could not start on this window; it is not drawn");
    return nullptr;
  }
  gui.SetBackend(backend.get());
  return backend;
}

std::unique_ptr<GlImmediateGui> GlImmediateGui::ForCapture(ImmediateGui& gui, bool gles) {
  std::unique_ptr<GlImmediateGui> painter(new GlImmediateGui(gui));
  gui.MakeCurrent();
  painter->gl_ = ImGui_ImplOpenGL3_Init(gles ? "#version 300 es" : "#version 330 core");
  if (!painter->gl_) {
    Log::Error("the immediate-mode interface cannot be drawn into screenshots: its GL backend did not start");
    return nullptr;
  }
  return painter;
}

GlImmediateGui::~GlImmediateGui() {
  if (gui_.Backend() == this) gui_.SetBackend(nullptr);
  gui_.MakeCurrent();
  if (gl_) ImGui_ImplOpenGL3_Shutdown();
  if (sdl_) ImGui_ImplSDL2_Shutdown();
}

bool GlImmediateGui::RecreateAfterContextLoss(bool gles) {
  gui_.MakeCurrent();
  if (gl_) ImGui_ImplOpenGL3_Shutdown();
  gl_ = ImGui_ImplOpenGL3_Init(gles ? "#version 300 es" : "#version 330 core");
  atlasVersion_ = -1;  // the font atlas is uploaded again with the next frame
  if (!gl_) Log::Error("the immediate-mode interface could not start again on the new GL context");
  return gl_;
}

void GlImmediateGui::ProcessEvent(const SDL_Event& event) {
  gui_.MakeCurrent();
  ImGui_ImplSDL2_ProcessEvent(&event);
}

void GlImmediateGui::PrepareDeviceObjects() {
  ImGui_ImplOpenGL3_NewFrame();  // creates the shaders and the font texture once
  if (atlasVersion_ == gui_.AtlasVersion()) return;
  if (atlasVersion_ >= 0) {
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
  }
  atlasVersion_ = gui_.AtlasVersion();
}

void GlImmediateGui::NewFrame() {
  PrepareDeviceObjects();
  ImGui_ImplSDL2_NewFrame();
}

void GlImmediateGui::Render(ImDrawData* data) {
  PrepareDeviceObjects();
  // Frames laid out before any backend had uploaded the font atlas (a
  // headless run's, drawn by a screenshot's painter) name no texture; all
  // they draw comes from the atlas.
  const ImTextureID atlas = ImGui::GetIO().Fonts->TexID;
  for (int i = 0; i < data->CmdListsCount; ++i)
    for (ImDrawCmd& cmd : data->CmdLists[i]->CmdBuffer)
      if (!cmd.TextureId) cmd.TextureId = atlas;
  ImGui_ImplOpenGL3_RenderDrawData(data);
}

}  // namespace Engine::Gl
