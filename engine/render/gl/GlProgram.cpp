/*
 * Turns a vertex and a fragment source into one linked program and keeps its GL name. Both Build
 * overloads end in the same helper, which compiles the two stages, fixes the attribute slots and
 * links; on failure it logs the driver's message and deletes what it made.
 */
#include "engine/render/gl/GlProgram.h"

#include <vector>

#include "engine/core/Log.h"

namespace Engine::Gl {
namespace {

GLuint Compile(const GlApi& gl, GLenum kind, const std::string& body, const char* name) {
  // GLSL wants the #version line before everything else, so the preamble goes in front of the
  // body.
  std::string source = GlProgram::Preamble(gl.gles) + body;
  GLuint s = gl.CreateShader(kind);
  const char* text = source.c_str();
  gl.ShaderSource(s, 1, &text, nullptr);
  gl.CompileShader(s);
  GLint ok = 0;
  gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    gl.GetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::Error(std::string("shader \"") + name + "\" (" + (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
               ") does not compile: " + log);
    gl.DeleteShader(s);
    return 0;
  }
  return s;
}

// Attribute locations are bound in the order of `attributes`.
bool BuildProgram(const GlApi& gl, GLuint& id, const char* name, const std::string& vertex,
                  const std::string& fragment, std::span<const char* const> attributes) {
  // Both stages are compiled before either result is tested, so errors in both are logged in one
  // go.
  GLuint vs = Compile(gl, GL_VERTEX_SHADER, vertex, name);
  GLuint fs = Compile(gl, GL_FRAGMENT_SHADER, fragment, name);
  if (!vs || !fs) {
    if (vs) gl.DeleteShader(vs);
    if (fs) gl.DeleteShader(fs);
    return false;
  }
  id = gl.CreateProgram();
  gl.AttachShader(id, vs);
  gl.AttachShader(id, fs);
  GLuint loc = 0;
  // Slots take effect at link time, so they are bound first: for {"a", "b"}, a gets 0 and b gets
  // 1.
  for (const char* a : attributes) gl.BindAttribLocation(id, loc++, a);
  gl.LinkProgram(id);
  // A shader still attached is only marked for deletion and goes away with the program.
  gl.DeleteShader(vs);
  gl.DeleteShader(fs);
  GLint ok = 0;
  gl.GetProgramiv(id, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    gl.GetProgramInfoLog(id, sizeof log, nullptr, log);
    Log::Error(std::string("shader \"") + name + "\" does not link: " + log);
    gl.DeleteProgram(id);
    id = 0;
    return false;
  }
  return true;
}

}  // namespace

std::string GlProgram::Preamble(bool gles) {
  return gles ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
}

bool GlProgram::Build(const GlApi& gl, const char* name, const std::string& vertex, const std::string& fragment,
                      std::initializer_list<const char*> attributes) {
  return BuildProgram(gl, id_, name, vertex, fragment, std::span<const char* const>(attributes.begin(), attributes.size()));
}

bool GlProgram::Build(const GlApi& gl, const GlShaderSource& source) {
  return BuildProgram(gl, id_, source.name, source.vertex, source.fragment, source.attributes);
}

// Zeroing the name makes a second call harmless.
void GlProgram::Destroy(const GlApi& gl) {
  if (id_) gl.DeleteProgram(id_);
  id_ = 0;
}

}  // namespace Engine::Gl
