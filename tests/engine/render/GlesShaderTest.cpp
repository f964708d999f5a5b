// Every shader the renderer builds is GLSL ES 3.00, the only language phones
// speak. Desktop drivers accept far more, so the sources are checked for
// desktop-only syntax always, and compiled on a real OpenGL ES 3.0 context
// (Mesa's, through SDL's off-screen EGL driver or a virtual X server)
// wherever one can be made.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/Sdl.h"
#include "engine/platform/Window.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlShaderSources.h"

namespace Engine::Gl {
namespace {

// Words of desktop GLSL (or of GLSL ES 1.00) that GLSL ES 3.00 lacks.
const std::set<std::string, std::less<>> kDesktopOnly = {
    "attribute",   "varying",        "gl_FragColor",  "gl_FragData",     "texture2D",     "texture2DProj",
    "textureCube", "texture2DLod",   "shadow2D",      "noperspective",   "double",        "dvec2",
    "dvec3",       "dvec4",          "dmat2",         "dmat3",           "dmat4",         "sampler1D",
    "sampler1DShadow", "sampler2DRect", "samplerBuffer", "gl_ClipDistance", "gl_TexCoord", "ftransform",
    "subroutine",  "gl_ModelViewProjectionMatrix"};

std::set<std::string> Words(std::string_view source) {
  std::set<std::string> words;
  std::string word;
  for (char c : std::string(source) + " ") {
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
      word.push_back(c);
    } else if (!word.empty()) {
      words.insert(word);
      word.clear();
    }
  }
  return words;
}

// What a source breaks of the ES rules that can be seen without a compiler.
std::string DesktopOnlySyntax(std::string_view source, bool fragment) {
  std::string found;
  if (source.find("#version") != std::string_view::npos) found += " #version (the preamble adds it);";
  if (source.find("#extension") != std::string_view::npos) found += " #extension;";
  for (const std::string& w : Words(source))
    if (kDesktopOnly.contains(w)) found += " " + w + ";";
  if (fragment && source.find("out vec4") == std::string_view::npos) found += " no \"out vec4\" colour output;";
  return found;
}

TEST(GlesShaderSources, UseNoDesktopOnlySyntax) {
  ASSERT_FALSE(GlShaderSources::All().empty());
  for (const GlShaderSource* s : GlShaderSources::All()) {
    EXPECT_EQ(DesktopOnlySyntax(s->vertex, false), "") << s->name << " (vertex)";
    EXPECT_EQ(DesktopOnlySyntax(s->fragment, true), "") << s->name << " (fragment)";
  }
  // The checker itself sees what it is for.
  EXPECT_EQ(DesktopOnlySyntax("attribute vec3 p; varying vec2 uv;", false), " attribute; varying;");
  EXPECT_EQ(DesktopOnlySyntax("void main() { gl_FragColor = texture2D(t, uv); }", true),
            " gl_FragColor; texture2D; no \"out vec4\" colour output;");
  EXPECT_EQ(GlProgram::Preamble(true), "#version 300 es\nprecision highp float;\n");
}

class GlesShaderCompile : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    window_ = Platform::Window::Open({.hidden = true}).release();
    if (window_ && window_->IsGles() && !gl_.Load(true)) {
      delete window_;
      window_ = nullptr;
    }
  }
  static void TearDownTestSuite() {
    delete window_;
    window_ = nullptr;
    Platform::ShutdownSdl();
  }
  void SetUp() override {
    if (!window_ || !window_->IsGles())
      GTEST_SKIP() << "no OpenGL ES 3.0 context here; only the syntax check above ran";
  }
  static bool Builds(const GlShaderSource& source, std::string& log) {
    LogCapture capture;
    GlProgram program;
    const bool ok = program.Build(gl_, source);
    program.Destroy(gl_);
    for (const std::string& line : capture.Texts()) log += line + "\n";
    return ok;
  }

  static inline Platform::Window* window_ = nullptr;
  static inline GlApi gl_;
};

TEST_F(GlesShaderCompile, EveryShaderCompilesAndLinksAsGlslEs300) {
  for (const GlShaderSource* s : GlShaderSources::All()) {
    std::string log;
    EXPECT_TRUE(Builds(*s, log)) << s->name << ": " << log;
  }
}

TEST_F(GlesShaderCompile, TheContextRefusesWhatOnlyDesktopGlAccepts) {
  // An int where a float belongs: desktop GLSL converts it, GLSL ES does not.
  const GlShaderSource implicitConversion{"implicit conversion", GlShaderSources::Screen().vertex,
                                          "out vec4 fragColor;\nvoid main() { float a = 1; fragColor = vec4(a); }\n",
                                          {"aPosition", "aUv", "aColor"}};
  std::string log;
  EXPECT_FALSE(Builds(implicitConversion, log));
  EXPECT_NE(log.find("does not compile"), std::string::npos) << log;
}

}  // namespace
}  // namespace Engine::Gl
