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
  scene_.Destroy(gl_);
  screen_.Destroy(gl_);
}

void GlRenderer::AttachTo(Runtime& runtime) {
  runtime.AtPoint(FramePoint::Render, [this, &runtime](float) {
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
    if (!warnedNoCamera_) {
      Log::Warning("no enabled camera tagged \"MainCamera\": only the interface is drawn");
      warnedNoCamera_ = true;
    }
    gl_.ClearColor(0.1f, 0.1f, 0.12f, 1.0f);
    gl_.DepthMask(GL_TRUE);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  stats.drawCalls += screen_.Draw(gl_, runtime, width, height);
  last_ = stats;
  return stats;
}

bool GlRenderer::Capture(Runtime& runtime, int width, int height, Screenshot& out) {
  if (width <= 0 || height <= 0) {
    Log::Error("cannot capture a frame of " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
    return false;
  }
  GLuint fbo = 0, color = 0, depth = 0;
  gl_.GenFramebuffers(1, &fbo);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, fbo);
  gl_.GenRenderbuffers(1, &color);
  gl_.BindRenderbuffer(GL_RENDERBUFFER, color);
  gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  gl_.GenRenderbuffers(1, &depth);
  gl_.BindRenderbuffer(GL_RENDERBUFFER, depth);
  gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  bool ok = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (ok) {
    while (gl_.GetError() != GL_NO_ERROR) {
    }  // start clean, so an error below is this capture's
    DrawFrame(runtime, width, height);
    std::vector<uint8_t> rows(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL reads bottom row first; image files and Screenshot keep the top row first.
    out.width = width;
    out.height = height;
    out.rgba.resize(rows.size());
    size_t stride = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
      std::memcpy(out.rgba.data() + static_cast<size_t>(y) * stride,
                  rows.data() + static_cast<size_t>(height - 1 - y) * stride, stride);
    ok = gl_.GetError() == GL_NO_ERROR;
    if (!ok) Log::Error("the GL context reported an error while capturing the frame");
  } else {
    Log::Error("cannot make an off-screen framebuffer of " + std::to_string(width) + " x " + std::to_string(height));
  }
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl_.DeleteRenderbuffers(1, &color);
  gl_.DeleteRenderbuffers(1, &depth);
  gl_.DeleteFramebuffers(1, &fbo);
  return ok;
}

}  // namespace Engine::Gl
