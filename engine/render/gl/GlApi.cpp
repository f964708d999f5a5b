/*
 * Fills the table of GL function pointers by looking up each listed name through SDL, which needs
 * a current context.
 */
#include "engine/render/gl/GlApi.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace Engine::Gl {

bool GlApi::Load(bool isGles) {
  gles = isGles;
  // A miss only clears this flag, so one run logs every absent function instead of stopping at the
  // first.
  bool ok = true;
#define MH_GL_LOAD(type, fn)                                                           \
  fn = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #fn));                      \
  if (!fn) {                                                                           \
    Log::Error("the OpenGL context has no gl" #fn "; the renderer cannot start");     \
    ok = false;                                                                        \
  }
  MH_GL_FUNCTIONS(MH_GL_LOAD)
#undef MH_GL_LOAD
  return ok;
}

}  // namespace Engine::Gl
