/*
 * Makes an SDL window together with its OpenGL context, trying two kinds of context in turn and
 * giving back an object only when both handles exist. The object owns the two handles and releases
 * them in its destructor; the other methods query SDL through them. After SDL has replaced a lost
 * context, AdoptCurrentContext must run so that the stored handle is the live one.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Sdl.h"

namespace Engine::Platform {
namespace {

struct ContextKind {
  int profile, major, minor;
  const char* name;
};

// Leaves `out` null on failure, which Open relies on after its loop.
bool TryContext(SDL_Window* w, SDL_GLContext& out) {
  out = SDL_GL_CreateContext(w);
  return out != nullptr;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
  // A phone keeps the game upright: SDL would let a resizable window turn
  // with the device, whatever the manifest says. Desktops ignore the hint.
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
  if (!EnsureSdlSubsystems(SDL_INIT_VIDEO | SDL_INIT_EVENTS)) return nullptr;
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  ContextKind kinds[] = {{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, "OpenGL ES 3.0"},
                         {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, "OpenGL 3.3 core"}};
  if (options.desktopGlFirst) std::swap(kinds[0], kinds[1]);
  SDL_Window* w = nullptr;
  SDL_GLContext ctx = nullptr;
  const ContextKind* chosen = nullptr;
  std::string why;
  // SDL picks EGL or GLX from the attributes set when the window is made, so
  // each kind of context gets a window of its own.
  for (const auto& k : kinds) {
    // SDL keeps attributes from one try to the next, so all three are set each time; otherwise the
    // second try could ask for a core profile with version 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, k.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, k.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, k.minor);
    w = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, flags);
    if (!w) {
      // Each failure overwrites the last, so the log shows the reason of the final try.
      why = std::string("cannot open a window: ") + SDL_GetError();
      continue;
    }
    if (TryContext(w, ctx)) {
      chosen = &k;
      break;
    }
    why = std::string("cannot create an OpenGL ES 3.0 or OpenGL 3.3 context: ") + SDL_GetError();
    SDL_DestroyWindow(w);
    w = nullptr;
  }
  // Covers both kinds of failure: without a window no context was tried, and any window without a
  // context is already destroyed.
  if (!ctx) {
    Log::Error(why + " (without a display, set SDL_VIDEODRIVER=offscreen or use xvfb-run)");
    return nullptr;
  }
  // The constructor is private, so std::make_unique can't reach it.
  std::unique_ptr<Window> win(new Window());
  win->window_ = w;
  win->context_ = ctx;
  win->gles_ = chosen->profile == SDL_GL_CONTEXT_PROFILE_ES;
  // The swap interval and glGetString below both act on the current context.
  SDL_GL_MakeCurrent(w, ctx);
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  using GetString = const unsigned char* (*)(unsigned int);
  // Looked up at run time. If the function or its answer is missing, the description reads, for
  // example, "OpenGL ES 3.0 (?)".
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* version = getString ? getString(0x1F02 /* GL_VERSION */) : nullptr;
  win->description_ = std::string(chosen->name) + " (" + (version ? reinterpret_cast<const char*>(version) : "?") + ")";
  return win;
}

Window::~Window() {
  // The context goes before the window it was made for.
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
}

// At a display scale of 2, a window of 720 x 1280 points gives 1440 x 2560 pixels here.
void Window::PixelSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }
void Window::PointSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }
uint32_t Window::Id() const { return SDL_GetWindowID(window_); }
void Window::Swap() { SDL_GL_SwapWindow(window_); }

// When no context is current the old handle stays.
void Window::AdoptCurrentContext() {
  // The lost context is SDL's to forget; deleting it could fail on a phone.
  if (SDL_GLContext current = SDL_GL_GetCurrentContext()) context_ = current;
}

std::string Window::VideoDriver() const {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver ? driver : "";
}

bool Window::IsOnScreen() const {
  std::string driver = VideoDriver();
  // Any other name counts as on screen, even the empty one VideoDriver returns when SDL has no
  // driver running.
  return driver != "offscreen" && driver != "dummy";
}

}  // namespace Engine::Platform
