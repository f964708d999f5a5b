#pragma once
// GlScreenPass: draws the ScreenDrawList over the scene — quads in screen
// pixels, alpha-blended, in push order; consecutive quads with the same
// texture share one draw call. Textures are uploaded on first use and again
// when their Version() changes; textures no longer referenced are released.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlProgram.h"

namespace Engine {
class Runtime;
}

namespace Engine::Gl {

class GlScreenPass {
 public:
  bool Init(const GlApi& gl);
  void Destroy(const GlApi& gl);
  // Returns the number of draw calls.
  size_t Draw(const GlApi& gl, Runtime& runtime, int width, int height);

 private:
  struct CachedTexture {
    std::weak_ptr<const Texture2D> source;
    const Texture2D* key = nullptr;
    uint64_t version = 0;
    GLuint id = 0;
  };
  struct Vertex {
    float x, y, u, v;
    uint8_t color[4];
  };
  GLuint TextureFor(const GlApi& gl, const std::shared_ptr<const Texture2D>& texture);
  void ReleaseStale(const GlApi& gl);

  GlProgram program_;
  GLuint vao_ = 0, vbo_ = 0, white_ = 0;
  GLint uScreen_ = -1, uTexture_ = -1;
  std::vector<CachedTexture> textures_;
  std::vector<Vertex> vertices_;
};

}  // namespace Engine::Gl
