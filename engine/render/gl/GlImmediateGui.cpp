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

GlImmediateGui::~GlImmediateGui() {
  gui_.SetBackend(nullptr);
  gui_.MakeCurrent();
  if (gl_) ImGui_ImplOpenGL3_Shutdown();
  if (sdl_) ImGui_ImplSDL2_Shutdown();
}

void GlImmediateGui::ProcessEvent(const SDL_Event& event) {
  gui_.MakeCurrent();
  ImGui_ImplSDL2_ProcessEvent(&event);
}

void GlImmediateGui::NewFrame() {
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
}

void GlImmediateGui::Render(ImDrawData* data) { ImGui_ImplOpenGL3_RenderDrawData(data); }

}  // namespace Engine::Gl
