/*
 * Draws the world in a fixed order: clear, batched meshes, the unlit world triangles, then debug
 * lines. All of them share one program, one vertex array and one streaming buffer that is refilled
 * before each draw call, so only uniforms and blend, depth and cull state change between the
 * stages. Draw sets the state it needs at the start, since other passes change it, and the later
 * stages build on what the earlier ones left bound.
 */
#include "engine/render/gl/GlScenePass.h"

#include "engine/render/gl/GlShaderSources.h"

#include "engine/core/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Light.h"
#include "engine/render/RenderBatcher.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/WorldDrawList.h"

namespace Engine::Gl {
namespace {



}  // namespace

bool GlScenePass::Init(const GlApi& gl) {
  if (!program_.Build(gl, GlShaderSources::Scene())) return false;
  GLuint p = program_.Id();
  // A uniform the linker dropped yields -1, and GL silently ignores writes to location -1.
  uViewProj_ = gl.GetUniformLocation(p, "uViewProj");
  uCameraPos_ = gl.GetUniformLocation(p, "uCameraPos");
  uLightDir_ = gl.GetUniformLocation(p, "uLightDir");
  uLightColor_ = gl.GetUniformLocation(p, "uLightColor");
  uAmbient_ = gl.GetUniformLocation(p, "uAmbient");
  uFogColor_ = gl.GetUniformLocation(p, "uFogColor");
  uFogRange_ = gl.GetUniformLocation(p, "uFogRange");
  uDissolve_ = gl.GetUniformLocation(p, "uDissolve");
  uUnlit_ = gl.GetUniformLocation(p, "uUnlit");
  gl.GenVertexArrays(1, &vao_);
  gl.GenBuffers(1, &vbo_);
  gl.BindVertexArray(vao_);
  gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The slots 0, 1 and 2 must agree with the attribute order in the scene shader source, and the
  // offsets follow RenderVertex, so a change to either has to be made here too.
  const GLsizei stride = sizeof(RenderVertex);
  gl.EnableVertexAttribArray(0);
  gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(RenderVertex, position)));
  gl.EnableVertexAttribArray(1);
  gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(RenderVertex, normal)));
  gl.EnableVertexAttribArray(2);
  // Normalised bytes: 255 reaches the shader as 1.0 and 0 as 0.0, so a colour takes four bytes per
  // vertex.
  gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(RenderVertex, color)));
  gl.BindVertexArray(0);
  return true;
}

void GlScenePass::Destroy(const GlApi& gl) {
  program_.Destroy(gl);
  if (vbo_) gl.DeleteBuffers(1, &vbo_);
  if (vao_) gl.DeleteVertexArrays(1, &vao_);
  vbo_ = vao_ = 0;
}

// Relies on Draw having bound the program, vertex array and buffer. It leaves blending on and
// depth writes off, which Draw resets right after the call.
size_t GlScenePass::DrawDebugLines(const GlApi& gl, Runtime& runtime) {
  const auto& lines = DebugDraw::Of(runtime).LineVertices();
  if (lines.empty()) return 0;
  // Over everything and never fogged: the debug view must show what walls
  // and distance would hide.
  gl.Disable(GL_DEPTH_TEST);
  gl.Enable(GL_BLEND);
  gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl.DepthMask(GL_FALSE);
  gl.Uniform1f(uDissolve_, 0.0f);
  gl.Uniform1f(uUnlit_, 1.0f);
  // The fourth component is the fog switch, the same one Draw sets to 1 or 0 from the settings.
  gl.Uniform4f(uFogColor_, 0.0f, 0.0f, 0.0f, 0.0f);
  Upload(gl, lines.data(), lines.size() * sizeof(RenderVertex));
  gl.DrawArrays(GL_LINES, 0, static_cast<GLsizei>(lines.size()));
  gl.Enable(GL_DEPTH_TEST);
  return 1;
}

void GlScenePass::Upload(const GlApi& gl, const void* data, size_t bytes) {
  // Orphan and refill: the driver need not wait for last frame's draws.
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
  vboBytes_ = bytes;
}

size_t GlScenePass::Draw(const GlApi& gl, Runtime& runtime, const Camera& camera, float aspect) {
  Color bg = camera.backgroundColor;
  gl.ClearColor(bg.r, bg.g, bg.b, 1.0f);
  // Must come before the clear: with depth writes off, the old depth values would stay.
  gl.DepthMask(GL_TRUE);
  gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  Matrix4x4 proj = Matrix4x4::Perspective(camera.fieldOfView, aspect, camera.nearClipPlane, camera.farClipPlane);
  // The camera matrix stands on the right, so it is applied to a point first and the projection
  // second.
  Matrix4x4 viewProj = proj * camera.WorldToCameraMatrix();
  const RenderSettings& look = runtime.Get<RenderSettings>();
  Vector3 camPos = camera.GetTransform().Position();

  gl.UseProgram(program_.Id());
  // GL_FALSE means no transposing, so `m` has to hold the matrix column by column.
  gl.UniformMatrix4fv(uViewProj_, 1, GL_FALSE, viewProj.m);
  gl.Uniform3f(uCameraPos_, camPos.x, camPos.y, camPos.z);
  // Without a main light the direction is only a placeholder: the black colour makes it add
  // nothing, and ambient light remains.
  Vector3 dir{0, -1, 0};
  Color lightColor = Color::Black();
  if (Light* sun = Light::Main()) {
    dir = sun->GetTransform().Forward();
    lightColor = sun->color * sun->intensity;
  }
  gl.Uniform3f(uLightDir_, dir.x, dir.y, dir.z);
  gl.Uniform3f(uLightColor_, lightColor.r, lightColor.g, lightColor.b);
  gl.Uniform3f(uAmbient_, look.ambientLight.r, look.ambientLight.g, look.ambientLight.b);
  gl.Uniform4f(uFogColor_, look.fogColor.r, look.fogColor.g, look.fogColor.b, look.fog ? 1.0f : 0.0f);
  gl.Uniform4f(uFogRange_, look.fogStart, look.fogEnd, look.fogDensity, static_cast<float>(look.fogMode));
  // Uniform values stay with the program between frames, and the world triangles or debug lines
  // may have left this at 1.
  gl.Uniform1f(uUnlit_, 0.0f);

  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_LEQUAL);
  gl.Enable(GL_CULL_FACE);
  gl.CullFace(GL_BACK);
  // Fronts are the cross(b - a, c - a) side; in this left-handed world they
  // come out clockwise on screen.
  gl.FrontFace(GL_CW);
  gl.BindVertexArray(vao_);
  // The array buffer binding is not part of the vertex array's state, so Upload needs it bound
  // here explicitly.
  gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);

  size_t calls = 0;
  const auto& batches = RenderBatcher::Of(runtime).Build();
  // Batches are drawn in the order the batcher returns them; no sorting happens here.
  for (const RenderBatch& b : batches) {
    if (b.transparent) {
      gl.Enable(GL_BLEND);
      gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      // Blended surfaces still test depth but do not write it, so they cannot hide what is drawn
      // after them.
      gl.DepthMask(GL_FALSE);
    } else {
      gl.Disable(GL_BLEND);
      gl.DepthMask(GL_TRUE);
    }
    gl.Uniform1f(uDissolve_, b.dissolve);
    Upload(gl, b.vertices.data(), b.vertices.size() * sizeof(RenderVertex));
    gl.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(b.vertices.size()));
    ++calls;
  }

  const auto& extra = WorldDrawList::Of(runtime).Vertices();
  if (!extra.empty()) {
    gl.Disable(GL_CULL_FACE);  // particles and ribbons are seen from both sides
    gl.Enable(GL_BLEND);
    gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl.DepthMask(GL_FALSE);
    // The last batch's dissolve value is still set, so it is cleared before these triangles.
    gl.Uniform1f(uDissolve_, 0.0f);
    gl.Uniform1f(uUnlit_, 1.0f);
    Upload(gl, extra.data(), extra.size() * sizeof(RenderVertex));
    gl.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(extra.size()));
    ++calls;
  }
  calls += DrawDebugLines(gl, runtime);
  // Puts back depth writes and blending, whichever stage ran last.
  gl.DepthMask(GL_TRUE);
  gl.Disable(GL_BLEND);
  gl.BindVertexArray(0);
  return calls;
}

}  // namespace Engine::Gl
