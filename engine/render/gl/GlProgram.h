#pragma once
// GlProgram: one linked shader program. The sources are written once without
// a #version line; Build() puts "#version 300 es" (with float precision) or
// "#version 330 core" in front, whichever the context speaks.
#include <initializer_list>
#include <span>
#include <string>

#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlShaderSources.h"

namespace Engine::Gl {

class GlProgram {
 public:
  // Attribute locations are bound in the order given (0, 1, 2, ...).
  bool Build(const GlApi& gl, const char* name, const std::string& vertex, const std::string& fragment,
             std::initializer_list<const char*> attributes);
  bool Build(const GlApi& gl, const GlShaderSource& source);
  // The lines put in front of every source: the #version line (and, on ES,
  // the default float precision).
  static std::string Preamble(bool gles);
  void Destroy(const GlApi& gl);
  GLuint Id() const { return id_; }
  GLint Uniform(const GlApi& gl, const char* name) const { return gl.GetUniformLocation(id_, name); }

 private:
  GLuint id_ = 0;
};

}  // namespace Engine::Gl
