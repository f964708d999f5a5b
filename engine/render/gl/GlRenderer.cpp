/*
 * Draws whole frames, either to the window or to an off-screen framebuffer whose pixels can be
 * read back. DrawFrame is the shared core: the scene pass clears and draws the world, then the
 * screen pass lays the interface over it. The off-screen target is kept between calls and replaced
 * when the requested size changes. All GL calls go through the one function table, which must be
 * loaded before the passes are initialised.
 */
#include "engine/render/gl/GlRenderer.h"

#include <cstring>

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"

namespace Engine::Gl {

std::unique_ptr<GlRenderer> GlRenderer::Create(bool gles) {
  std::unique_ptr<GlRenderer> r(new GlRenderer());
  if (!r->gl_.Load(gles)) return nullptr;
  if (!r->scene_.Init(r->gl_) || !r->screen_.Init(r->gl_)) return nullptr;
  return r;
}

GlRenderer::~GlRenderer() {
  ReleaseOffscreen();
  scene_.Destroy(gl_);
  screen_.Destroy(gl_);
}

bool GlRenderer::RecreateAfterContextLoss() {
  // The old names are zeroed, not deleted, so that BindOffscreen makes new buffers when it is next
  // asked for a frame.
  fbo_ = colorBuffer_ = depthBuffer_ = 0;
  fboWidth_ = fboHeight_ = 0;
  scene_ = GlScenePass{};
  screen_ = GlScreenPass{};
  // The order matters: the entry points are looked up again first, because both Init calls use
  // them.
  return gl_.Load(gl_.gles) && scene_.Init(gl_) && screen_.Init(gl_);
}

void GlRenderer::AttachTo(Runtime& runtime) {
  runtime.AtPoint(FramePoint::Render, [this, &runtime](float) {
    // Framebuffer 0 is selected each frame because DrawFrame draws into whatever is bound.
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    DrawFrame(runtime, Screen::Width(), Screen::Height());
  });
}

FrameStats GlRenderer::DrawFrame(Runtime& runtime, int width, int height) {
  FrameStats stats;
  gl_.Viewport(0, 0, width, height);
  Camera* camera = Camera::Main();
  if (camera) {
    stats.drawCalls += scene_.Draw(gl_, runtime, *camera, static_cast<float>(width) / static_cast<float>(height));
    stats.drewScene = true;
  } else {
    // The flag keeps this to one warning per renderer rather than one per frame.
    if (!warnedNoCamera_) {
      Log::Warning("no enabled camera tagged \"MainCamera\": only the interface is drawn");
      warnedNoCamera_ = true;
    }
    gl_.ClearColor(0.1f, 0.1f, 0.12f, 1.0f);
    // glClear leaves depth untouched while depth writes are masked off, so the mask is opened
    // first.
    gl_.DepthMask(GL_TRUE);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  stats.drawCalls += screen_.Draw(gl_, runtime, width, height);
  last_ = stats;
  return stats;
}

bool GlRenderer::BindOffscreen(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::Error("cannot draw a frame of " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
    return false;
  }
  // Repeated captures at one size reuse the buffers; any difference in width or height falls
  // through to a rebuild.
  if (fbo_ && fboWidth_ == width && fboHeight_ == height) {
    gl_.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    return true;
  }
  ReleaseOffscreen();
  gl_.GenFramebuffers(1, &fbo_);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  gl_.GenRenderbuffers(1, &colorBuffer_);
  gl_.BindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
  gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
  gl_.GenRenderbuffers(1, &depthBuffer_);
  gl_.BindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
  gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
  if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error("cannot make an off-screen framebuffer of " + std::to_string(width) + " x " + std::to_string(height));
    ReleaseOffscreen();
    return false;
  }
  // The size is recorded only once the framebuffer is complete, so the reuse test above matches
  // only a usable target.
  fboWidth_ = width;
  fboHeight_ = height;
  return true;
}

void GlRenderer::ReleaseOffscreen() {
  // Unbinds before deleting, and leaves framebuffer 0 as the current target for whoever draws
  // next.
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (colorBuffer_) gl_.DeleteRenderbuffers(1, &colorBuffer_);
  if (depthBuffer_) gl_.DeleteRenderbuffers(1, &depthBuffer_);
  if (fbo_) gl_.DeleteFramebuffers(1, &fbo_);
  fbo_ = colorBuffer_ = depthBuffer_ = 0;
  fboWidth_ = fboHeight_ = 0;
}

bool GlRenderer::DrawOffscreen(Runtime& runtime, int width, int height) {
  if (!BindOffscreen(width, height)) return false;
  DrawFrame(runtime, width, height);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

bool GlRenderer::Capture(Runtime& runtime, int width, int height, Screenshot& out, const std::function<void()>& overlay) {
  // glGetError hands back one recorded flag per call, hence the loop.
  while (gl_.GetError() != GL_NO_ERROR) {
  }  // start clean, so an error below is this capture's
  if (!BindOffscreen(width, height)) return false;
  DrawFrame(runtime, width, height);
  if (overlay) {
    overlay();
    // Debian's ImGui backend is built for desktop GL and raises GL_INVALID_ENUM on ES contexts.
    while (gl_.GetError() != GL_NO_ERROR) {
    }
  }
  std::vector<uint8_t> rows(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  // Rows are packed without padding, which matches the width * 4 stride used in the copy below.
  gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl_.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  // The framebuffer is unbound before this test, so the failure path leaves the same binding as
  // success, and `out` is still unchanged.
  if (gl_.GetError() != GL_NO_ERROR) {
    Log::Error("the GL context reported an error while capturing the frame");
    return false;
  }
  // GL reads bottom row first; image files and Screenshot keep the top row first.
  out.width = width;
  out.height = height;
  out.rgba.resize(rows.size());
  size_t stride = static_cast<size_t>(width) * 4;
  // With height 3, output rows 0, 1 and 2 come from GL rows 2, 1 and 0.
  for (int y = 0; y < height; ++y)
    std::memcpy(out.rgba.data() + static_cast<size_t>(y) * stride, rows.data() + static_cast<size_t>(height - 1 - y) * stride,
                stride);
  return true;
}

}  // namespace Engine::Gl
