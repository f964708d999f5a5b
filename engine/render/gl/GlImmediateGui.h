#pragma once
// GlImmediateGui: the window's backend of the immediate-mode interface (Dear
// ImGui's SDL2 and OpenGL3 backends): mouse, keyboard and touches of the
// window reach ImGui (ProcessEvent), and each presented ImGui frame is drawn
// over the game in the window's framebuffer. Create it after the window's
// context is current; it detaches itself from the ImmediateGui when
// destroyed. Debian builds the OpenGL3 backend for desktop GL: on a GLES
// context (Mesa) it works but raises GL_INVALID_ENUM each frame; a phone
// build compiles ImGui with IMGUI_IMPL_OPENGL_ES3.
#include <memory>

#include "engine/ui/ImmediateGui.h"

union SDL_Event;

namespace Engine::Platform {
class Window;
}

namespace Engine::Gl {

class GlImmediateGui : public ImmediateGuiBackend {
 public:
  // Null (logged) when a backend does not start.
  static std::unique_ptr<GlImmediateGui> Attach(Platform::Window& window, ImmediateGui& gui);
  // A painter for screenshots of a run without the window's backend
  // (headless): draws frames through ImmediateGui::DrawFrameWith in the
  // current GL context, takes no input and is not attached (headless frames
  // stay as cheap as before). Null (logged) when it does not start.
  static std::unique_ptr<GlImmediateGui> ForCapture(ImmediateGui& gui, bool gles);
  ~GlImmediateGui() override;
  GlImmediateGui(const GlImmediateGui&) = delete;
  GlImmediateGui& operator=(const GlImmediateGui&) = delete;

  // The window's context was replaced (GlRenderer::RecreateAfterContextLoss):
  // the GL backend starts again. Call it before the renderer rebuilds: the
  // backend deletes its old names, which must not yet stand for new objects.
  // False (logged) when the backend does not start again.
  bool RecreateAfterContextLoss(bool gles);
  // Hands a window event to ImGui.
  void ProcessEvent(const SDL_Event& event);
  void NewFrame() override;
  void Render(ImDrawData* data) override;

 private:
  explicit GlImmediateGui(ImmediateGui& gui) : gui_(gui) {}
  // Creates the GL objects on first use and uploads the font atlas again
  // when fonts were added.
  void PrepareDeviceObjects();

  ImmediateGui& gui_;
  bool sdl_ = false, gl_ = false;
  int atlasVersion_ = -1;  // of the uploaded font texture
};

}  // namespace Engine::Gl
