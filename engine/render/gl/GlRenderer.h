#pragma once
// GlRenderer: the OpenGL ES 3.0 / GL 3.3 backend. It draws a runtime's scene
// through the main camera (Camera::Main()), then the screen-space overlay.
// Only built and used where a GL context exists (a Window); everything it
// draws comes from the GL-free scene side (RenderBatcher, WorldDrawList,
// ScreenDrawList), so headless runs simply have no GlRenderer.
//
// Lifetime: create it after the context is current and destroy it before
// the context goes. One renderer serves one runtime at a time.
#include <cstddef>
#include <functional>
#include <memory>

#include "engine/render/Screenshot.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlScenePass.h"
#include "engine/render/gl/GlScreenPass.h"

namespace Engine {
class Runtime;
}

namespace Engine::Gl {

struct FrameStats {
  size_t drawCalls = 0;
  bool drewScene = false;  // false: no main camera, only the background
};

class GlRenderer {
 public:
  // Null (logged) when the context lacks an entry point or a shader fails.
  static std::unique_ptr<GlRenderer> Create(bool gles);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Draws every frame of `runtime` at FramePoint::Render into the window's
  // framebuffer, at the screen size (Screen::Width() x Screen::Height()).
  // The renderer must outlive the runtime's frames.
  void AttachTo(Runtime& runtime);
  // Draws one frame into the bound framebuffer at width x height pixels.
  FrameStats DrawFrame(Runtime& runtime, int width, int height);
  // Draws the runtime's current state into an off-screen framebuffer of
  // width x height pixels and reads it back. False (logged) on GL failure.
  // `overlay`, when given, draws into the same framebuffer after the frame
  // (the immediate-mode interface).
  bool Capture(Runtime& runtime, int width, int height, Screenshot& out, const std::function<void()>& overlay = {});
  // Draws into the off-screen framebuffer without reading it back (timing).
  bool DrawOffscreen(Runtime& runtime, int width, int height);
  // SDL made a new context (a phone lost the old one in the background):
  // every GL object of the old context is gone. Forgets them without
  // deleting (their names mean nothing, or something else, in the new one)
  // and builds everything again. False (logged) when that fails, as Create.
  bool RecreateAfterContextLoss();
  // Waits until the GPU has finished (frame timing).
  void Finish() { gl_.Finish(); }
  const FrameStats& LastFrame() const { return last_; }

 private:
  GlRenderer() = default;
  // Binds an off-screen framebuffer of this size, made on first use.
  bool BindOffscreen(int width, int height);
  void ReleaseOffscreen();

  GlApi gl_;
  GlScenePass scene_;
  GlScreenPass screen_;
  FrameStats last_;
  bool warnedNoCamera_ = false;
  GLuint fbo_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
  int fboWidth_ = 0, fboHeight_ = 0;
};

}  // namespace Engine::Gl
