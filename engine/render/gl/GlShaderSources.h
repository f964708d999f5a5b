#pragma once
// GlShaderSources: the source of every shader program the backend builds, in
// one place so a test can check each against OpenGL ES 3.0's rules. Sources
// have no #version line: GlProgram::Preamble puts "#version 300 es" (or
// "#version 330 core" on a desktop context without ES) in front. Write them as
// GLSL ES 3.00 (in/out, texture(), no implicit int-to-float conversions), the
// language of every phone the game runs on.
#include <span>
#include <vector>

namespace Engine::Gl {

struct GlShaderSource {
  const char* name;
  const char* vertex;
  const char* fragment;
  std::vector<const char*> attributes;  // bound to locations 0, 1, 2, ... in order
};

class GlShaderSources {
 public:
  static const GlShaderSource& Scene();   // lit, fogged, dissolving meshes
  static const GlShaderSource& Screen();  // the interface
  static std::span<const GlShaderSource* const> All();
};

}  // namespace Engine::Gl
