/*
 * Draws the frame's screen quads with alpha blending, in list order, since later quads must cover
 * earlier ones. Neighbouring quads with the same texture are gathered into one draw call. Textures
 * are uploaded on first use and cached by address, with a weak reference that tells when the
 * source is gone and a version number that tells when its pixels changed. Each Draw first frees
 * the cache entries whose source has died.
 */
#include "engine/render/gl/GlScreenPass.h"

#include "engine/render/gl/GlShaderSources.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/render/ScreenDrawList.h"

namespace Engine::Gl {
namespace {



GLuint MakeTexture(const GlApi& gl, int w, int h, const uint8_t* pixels) {
  GLuint id = 0;
  gl.GenTextures(1, &id);
  gl.BindTexture(GL_TEXTURE_2D, id);
  // Rows are read as tightly packed, without padding between them.
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps, so a plain linear
  // filter has to be set.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

}  // namespace

bool GlScreenPass::Init(const GlApi& gl) {
  if (!program_.Build(gl, GlShaderSources::Screen())) return false;
  uScreen_ = program_.Uniform(gl, "uScreen");
  uTexture_ = program_.Uniform(gl, "uTexture");
  gl.GenVertexArrays(1, &vao_);
  gl.GenBuffers(1, &vbo_);
  gl.BindVertexArray(vao_);
  gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = sizeof(Vertex);
  gl.EnableVertexAttribArray(0);
  gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
  gl.EnableVertexAttribArray(1);
  gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
  gl.EnableVertexAttribArray(2);
  gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  gl.BindVertexArray(0);
  // Quads without a texture sample this white pixel, so one shader serves both plain and textured
  // quads.
  const uint8_t white[4] = {255, 255, 255, 255};
  white_ = MakeTexture(gl, 1, 1, white);
  return true;
}

void GlScreenPass::Destroy(const GlApi& gl) {
  program_.Destroy(gl);
  for (auto& t : textures_) gl.DeleteTextures(1, &t.id);
  textures_.clear();
  if (white_) gl.DeleteTextures(1, &white_);
  if (vbo_) gl.DeleteBuffers(1, &vbo_);
  if (vao_) gl.DeleteVertexArrays(1, &vao_);
  white_ = vbo_ = vao_ = 0;
}

// The result is owned by the cache or is the shared white texture, so callers must not delete it.
GLuint GlScreenPass::TextureFor(const GlApi& gl, const std::shared_ptr<const Texture2D>& texture) {
  if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return white_;
  // An address alone is not enough, because a new texture can be allocated where a dead one was;
  // the expiry test rules out the old entry.
  for (auto& t : textures_)
    if (t.key == texture.get() && !t.source.expired()) {
      // New pixels go into the same GL name, and the size is passed again, so the texture may also
      // have been resized.
      if (t.version != texture->Version()) {
        gl.BindTexture(GL_TEXTURE_2D, t.id);
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                      texture->Pixels().data());
        t.version = texture->Version();
      }
      return t.id;
    }
  CachedTexture c;
  // Holding the source weakly lets the texture be destroyed while it is cached.
  c.source = texture;
  c.key = texture.get();
  c.version = texture->Version();
  c.id = MakeTexture(gl, texture->Width(), texture->Height(), texture->Pixels().data());
  textures_.push_back(c);
  return c.id;
}

void GlScreenPass::ReleaseStale(const GlApi& gl) {
  for (auto& t : textures_)
    if (t.source.expired()) {
      gl.DeleteTextures(1, &t.id);
      t.id = 0;
    }
  // The loop above zeroed the ids of deleted textures, which marks them for removal here.
  std::erase_if(textures_, [](const CachedTexture& t) { return t.id == 0; });
}

size_t GlScreenPass::Draw(const GlApi& gl, Runtime& runtime, int width, int height) {
  // Runs before the early return, so dead textures are freed even in frames with no quads.
  ReleaseStale(gl);
  const auto& quads = ScreenDrawList::Of(runtime).Quads();
  if (quads.empty()) return 0;
  gl.Disable(GL_DEPTH_TEST);
  gl.Disable(GL_CULL_FACE);
  gl.Enable(GL_BLEND);
  gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl.UseProgram(program_.Id());
  // The target size in pixels goes to the shader because the vertices are passed on in the quads'
  // own screen coordinates.
  gl.Uniform2f(uScreen_, static_cast<float>(width), static_cast<float>(height));
  gl.Uniform1i(uTexture_, 0);
  gl.ActiveTexture(GL_TEXTURE0);
  gl.BindVertexArray(vao_);
  gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);

  size_t calls = 0;
  size_t i = 0;
  // Each pass handles one run of equal textures: A A B A gives three draws, not two, because
  // merging the last A with the first would change what covers what.
  while (i < quads.size()) {
    const Texture2D* run = quads[i].texture.get();
    GLuint tex = TextureFor(gl, quads[i].texture);
    vertices_.clear();
    // The inner loop advances the shared index, so the next run starts where this one ended. The
    // first quad always matches, so a run is never empty.
    for (; i < quads.size() && quads[i].texture.get() == run; ++i) {
      const ScreenQuad& q = quads[i];
      uint8_t c[4] = {Color::ToByte(q.color.r), Color::ToByte(q.color.g), Color::ToByte(q.color.b), Color::ToByte(q.color.a)};
      auto v = [&](float x, float y, float u, float w) {
        vertices_.push_back(Vertex{x, y, u, w, {c[0], c[1], c[2], c[3]}});
      };
      // Free quads bring four corners of their own, split along the diagonal 0-2 into triangles 0,
      // 1, 2 and 0, 2, 3.
      if (q.free) {
        const auto& p = q.corners;
        const auto& t = q.cornerUvs;
        v(p[0].x, p[0].y, t[0].x, t[0].y), v(p[1].x, p[1].y, t[1].x, t[1].y), v(p[2].x, p[2].y, t[2].x, t[2].y);
        v(p[0].x, p[0].y, t[0].x, t[0].y), v(p[2].x, p[2].y, t[2].x, t[2].y), v(p[3].x, p[3].y, t[3].x, t[3].y);
        continue;
      }
      // A rectangle becomes two triangles sharing the diagonal from (x0, y0) to (x1, y1), so three
      // quads add 18 vertices. Culling is off, so their winding does not matter.
      float x0 = q.rect.XMin(), y0 = q.rect.YMin(), x1 = q.rect.XMax(), y1 = q.rect.YMax();
      float u0 = q.uv.XMin(), v0 = q.uv.YMin(), u1 = q.uv.XMax(), v1 = q.uv.YMax();
      v(x0, y0, u0, v0), v(x1, y0, u1, v0), v(x1, y1, u1, v1);
      v(x0, y0, u0, v0), v(x1, y1, u1, v1), v(x0, y1, u0, v1);
    }
    // Bound only now because TextureFor may have bound another texture or none at all.
    gl.BindTexture(GL_TEXTURE_2D, tex);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                  GL_STREAM_DRAW);
    gl.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++calls;
  }
  gl.Disable(GL_BLEND);
  gl.BindVertexArray(0);
  return calls;
}

}  // namespace Engine::Gl
