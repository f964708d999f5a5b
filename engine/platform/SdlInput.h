#pragma once
// SdlInput: turns SDL's events into the engine's input.
//   mouse (left button) and touch  -> PointerInput samples, screen pixels with
//                                     (0, 0) at the bottom left; mouse moves
//                                     are sent only while the button is held
//   app background / foreground,   -> Runtime::InjectAppPause(true / false),
//   window minimise / restore         once per change; going to the
//                                     background (and terminating) first
//                                     saves (AppLifecycle::EnterBackground)
//   window resize                  -> Screen::SetSize (drawable pixels)
//   quit                           -> Poll returns false
//   GL context replaced            -> TakeContextLost (SDL_RENDER_DEVICE_RESET)
// Mouse events that SDL synthesises from touches are ignored (the touch is
// already a pointer). Mouse pointer id 0; touch fingers get ids 1, 2, ... in
// the order they go down, reused once lifted.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

union SDL_Event;

namespace Engine {
class Runtime;
}

namespace Engine::Platform {

class SdlInput {
 public:
  // Window size in points and drawable size in pixels, for converting mouse
  // coordinates (points, top-left origin) to screen pixels.
  void SetWindowSize(int pointWidth, int pointHeight, int pixelWidth, int pixelHeight);
  // Handles one event; false when it asks to quit.
  bool Handle(const SDL_Event& event, Runtime& runtime);
  // Handles every queued event; false when one asked to quit.
  bool Poll(Runtime& runtime);
  // Also shows every polled event to `observer` first (the immediate-mode
  // interface's input); empty for none.
  void SetEventObserver(std::function<void(const SDL_Event&)> observer) { observer_ = std::move(observer); }
  // While `captured` answers true, a press (mouse or finger) is the
  // immediate-mode interface's alone: the game sees neither it nor its moves
  // and release. Presses the game already has go on as before. Empty for none.
  void SetPointerCapture(std::function<bool()> captured) { captured_ = std::move(captured); }
  bool AppPaused() const { return paused_; }
  // True once after SDL replaced the GL context (a phone lost it in the
  // background): the renderer must build its objects again.
  bool TakeContextLost() { return std::exchange(contextLost_, false); }

 private:
  void SetPaused(bool paused, Runtime& runtime);
  int32_t FingerSlot(int64_t finger, bool allocate);
  float ScaleX() const { return pointW_ > 0 ? static_cast<float>(pixelW_) / static_cast<float>(pointW_) : 1.0f; }
  float ScaleY() const { return pointH_ > 0 ? static_cast<float>(pixelH_) / static_cast<float>(pointH_) : 1.0f; }

  int pointW_ = 720, pointH_ = 1280, pixelW_ = 720, pixelH_ = 1280;
  bool mouseDown_ = false;
  bool paused_ = false;
  bool contextLost_ = false;
  bool Captured() const { return captured_ && captured_(); }

  std::function<void(const SDL_Event&)> observer_;
  std::function<bool()> captured_;
  std::vector<int64_t> fingers_;  // slot i holds the finger with pointer id i + 1 (-1: free)
};

}  // namespace Engine::Platform
