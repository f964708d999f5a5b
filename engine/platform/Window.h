#pragma once
// Window: the game's SDL window with its OpenGL context. Portrait 720 x 1280
// (window points) by default, resizable, high-DPI aware. It asks for an
// OpenGL ES 3.0 context first and falls back to desktop OpenGL 3.3 core; the
// renderer's shaders work on both (IsGles() picks the preamble).
// Without a display, set SDL_VIDEODRIVER=offscreen (EGL, no X server) or run
// under xvfb-run; `hidden` windows still render into framebuffer objects.
#include <memory>
#include <string>

struct SDL_Window;

namespace Engine::Platform {

struct WindowOptions {
  std::string title = "Mimic Heist";
  int width = 720;    // window points
  int height = 1280;
  bool hidden = false;
  bool vsync = false;  // the app paces frames itself
  bool desktopGlFirst = false;  // try GL 3.3 core before GLES 3.0 (checks the fallback path)
};

class Window {
 public:
  // Null (logged, with what to try) when no window or GL context can be made.
  static std::unique_ptr<Window> Open(const WindowOptions& options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  bool IsGles() const { return gles_; }
  // False when SDL draws without a display (its "offscreen" or "dummy" video
  // driver, chosen when neither X11 nor Wayland is there): nobody can see
  // the window.
  bool IsOnScreen() const;
  // SDL's video driver in use ("x11", "wayland", "offscreen", ...).
  std::string VideoDriver() const;
  // The GL version string of the context, for the log.
  const std::string& Description() const { return description_; }
  // Drawable size in pixels and window size in points (they differ on high-DPI screens).
  void PixelSize(int& width, int& height) const;
  void PointSize(int& width, int& height) const;
  uint32_t Id() const;
  void Swap();
  // Takes SDL's current context as the window's own: after SDL replaced a
  // context a phone lost in the background (SDL_RENDER_DEVICE_RESET).
  void AdoptCurrentContext();
  SDL_Window* Handle() const { return window_; }
  void* Context() const { return context_; }

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool gles_ = false;
  std::string description_;
};

}  // namespace Engine::Platform
