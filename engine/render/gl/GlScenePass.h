#pragma once
// GlScenePass: draws the world — the RenderBatcher's batches (lit by the main
// light, with ambient light and linear fog, "_Dissolve" discarding fragments)
// and the WorldDrawList (unlit, blended) — through one camera. One draw call
// per batch; then the DebugDraw lines, when the debug view is on.
#include <cstddef>

#include "engine/math/Matrix4x4.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlProgram.h"

namespace Engine {
class Runtime;
class Camera;
}  // namespace Engine

namespace Engine::Gl {

class GlScenePass {
 public:
  bool Init(const GlApi& gl);
  void Destroy(const GlApi& gl);
  // Clears to the camera's background and draws the scene; `aspect` is the
  // target's width / height. Returns the number of draw calls.
  size_t Draw(const GlApi& gl, Runtime& runtime, const Camera& camera, float aspect);

 private:
  void Upload(const GlApi& gl, const void* data, size_t bytes);
  size_t DrawDebugLines(const GlApi& gl, Runtime& runtime);

  GlProgram program_;
  GLuint vao_ = 0, vbo_ = 0;
  size_t vboBytes_ = 0;
  GLint uViewProj_ = -1, uCameraPos_ = -1, uLightDir_ = -1, uLightColor_ = -1, uAmbient_ = -1, uFogColor_ = -1,
        uFogRange_ = -1, uDissolve_ = -1, uUnlit_ = -1;
};

}  // namespace Engine::Gl
