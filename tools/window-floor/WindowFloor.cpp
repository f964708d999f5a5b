// window-floor: the least a window run can do before its first frame. It
// opens the game's window (same size, flags and GL attributes as
// Engine::Platform::Window), asks for the same OpenGL ES 3.0 context, clears
// once and swaps, and prints when each step ended in milliseconds since the
// process started (the game's own `first_frame_ms` measure). Run it as the
// game's window figure is run:
//   xvfb-run -a -s "-screen 0 720x1280x24" build/release/tools/window-floor/window-floor
// It links SDL2 only, so its figure is the floor of the system (the X
// server's round trips, SDL, Mesa's driver load, the first swap), not ours.
#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "engine/platform/ProcessInfo.h"

namespace {

using ClearColorFn = void (*)(float, float, float, float);
using ClearFn = void (*)(unsigned int);
using FinishFn = void (*)();

void Mark(const char* step) { std::printf("%-22s %7.1f ms\n", step, Engine::Platform::ProcessInfo::MillisecondsSinceStart()); }

}  // namespace

int main(int argc, char** argv) {
  // --finish waits for the GPU after the swap (what the first frame costs to
  // finish drawing rather than to hand over).
  const bool finish = argc > 1 && std::strcmp(argv[1], "--finish") == 0;
  Mark("main");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "SDL could not start: %s\n", SDL_GetError());
    return 1;
  }
  Mark("video started");
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_Window* window =
      SDL_CreateWindow("window-floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 720, 1280,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
  if (!window) {
    std::fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
    return 1;
  }
  Mark("window created");
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    std::fprintf(stderr, "cannot create an OpenGL ES 3.0 context: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_MakeCurrent(window, context);
  SDL_GL_SetSwapInterval(0);
  Mark("context current");
  auto clearColor = reinterpret_cast<ClearColorFn>(SDL_GL_GetProcAddress("glClearColor"));
  auto clear = reinterpret_cast<ClearFn>(SDL_GL_GetProcAddress("glClear"));
  auto glFinish = reinterpret_cast<FinishFn>(SDL_GL_GetProcAddress("glFinish"));
  if (!clearColor || !clear || !glFinish) {
    std::fprintf(stderr, "the context lacks glClear\n");
    return 1;
  }
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
  }
  clearColor(0.1f, 0.1f, 0.12f, 1.0f);
  clear(0x00004000 | 0x00000100);  // GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT
  SDL_GL_SwapWindow(window);
  if (finish) glFinish();
  Mark("first frame");
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
