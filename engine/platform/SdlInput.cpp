/*
 * Drains SDL's event queue and turns the events it knows into pointer samples, pause changes, a
 * new screen size or a flag. Poll shows an event to the observer before Handle sees it. Mouse and
 * finger positions are converted with the sizes kept by SetWindowSize, so those must be right
 * before the first press. Capture is asked about only on a press; moves and releases depend on
 * whether that press was accepted, which mouseDown_ or a finger slot remembers.
 */
#include "engine/platform/SdlInput.h"

#include <SDL.h>

#include "engine/core/PointerInput.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/platform/AppLifecycle.h"

namespace Engine::Platform {

void SdlInput::SetWindowSize(int pointWidth, int pointHeight, int pixelWidth, int pixelHeight) {
  pointW_ = pointWidth;
  pointH_ = pointHeight;
  pixelW_ = pixelWidth;
  pixelH_ = pixelHeight;
}

void SdlInput::SetPaused(bool paused, Runtime& runtime) {
  if (paused == paused_) return;  // minimise after background, restore after foreground: one event each
  paused_ = paused;
  runtime.InjectAppPause(paused);
}

// Returns the pointer id, which is the slot index plus one. A finger already known keeps its id;
// with allocate false an unknown one gives -1. A new finger takes the lowest free slot: with slots
// {7, -1, 9}, finger 5 gets id 2.
int32_t SdlInput::FingerSlot(int64_t finger, bool allocate) {
  for (size_t i = 0; i < fingers_.size(); ++i)
    if (fingers_[i] == finger) return static_cast<int32_t>(i) + 1;
  if (!allocate) return -1;
  for (size_t i = 0; i < fingers_.size(); ++i)
    if (fingers_[i] == -1) {
      fingers_[i] = finger;
      return static_cast<int32_t>(i) + 1;
    }
  fingers_.push_back(finger);
  return static_cast<int32_t>(fingers_.size());
}

bool SdlInput::Handle(const SDL_Event& e, Runtime& runtime) {
  PointerInput& pointers = runtime.Get<PointerInput>();
  // Mouse rows count from the top; pixel row y from the top is row H - 1 - y from the bottom.
  auto mousePixels = [this](int x, int y) {
    // With 720x1280 points on 1440x2560 pixels, point (10, 0) becomes (20, 2559).
    return Vector2{static_cast<float>(x) * ScaleX(), static_cast<float>(pixelH_ - 1) - static_cast<float>(y) * ScaleY()};
  };
  auto touchPixels = [this](float x, float y) {
    // SDL gives touches as fractions of the window from the top left: (0.25, 0.75) on 720x1280
    // pixels becomes (180, 320).
    return Vector2{x * static_cast<float>(pixelW_), (1.0f - y) * static_cast<float>(pixelH_)};
  };
  switch (e.type) {
    case SDL_QUIT:
      return false;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || Captured()) break;
      mouseDown_ = true;
      pointers.Press(mousePixels(e.button.x, e.button.y), 0);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      pointers.Move(mousePixels(e.motion.x, e.motion.y), 0);
      break;
    case SDL_MOUSEBUTTONUP:
      // Captured() is not asked here: a press the game already has must still get its release.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
      mouseDown_ = false;
      pointers.Release(mousePixels(e.button.x, e.button.y), 0);
      break;
    case SDL_FINGERDOWN:
      if (Captured()) break;  // no slot: its moves and release are ignored too
      pointers.Press(touchPixels(e.tfinger.x, e.tfinger.y), FingerSlot(e.tfinger.fingerId, true));
      break;
    case SDL_FINGERMOTION:
      if (int32_t id = FingerSlot(e.tfinger.fingerId, false); id > 0) pointers.Move(touchPixels(e.tfinger.x, e.tfinger.y), id);
      break;
    case SDL_FINGERUP:
      if (int32_t id = FingerSlot(e.tfinger.fingerId, false); id > 0) {
        pointers.Release(touchPixels(e.tfinger.x, e.tfinger.y), id);
        // Freed in place, not erased: erasing would shift the ids of the fingers in later slots.
        fingers_[static_cast<size_t>(id - 1)] = -1;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      // Now, not at the next frame: the next poll may block until the app
      // comes back, or never return.
      AppLifecycle::Of(runtime).EnterBackground();
      SetPaused(true, runtime);
      break;
    case SDL_APP_TERMINATING:
      AppLifecycle::Of(runtime).EnterBackground();
      break;
    case SDL_RENDER_DEVICE_RESET:
      contextLost_ = true;
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(false, runtime);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) SetPaused(true, runtime);
      if (e.window.event == SDL_WINDOWEVENT_RESTORED) SetPaused(false, runtime);
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // An estimate from the old scale, replaced by the real drawable size when the window is
        // found.
        int pw = static_cast<int>(static_cast<float>(e.window.data1) * ScaleX());
        int ph = static_cast<int>(static_cast<float>(e.window.data2) * ScaleY());
        if (SDL_Window* w = SDL_GetWindowFromID(e.window.windowID)) SDL_GL_GetDrawableSize(w, &pw, &ph);
        SetWindowSize(e.window.data1, e.window.data2, pw, ph);
        Screen::SetSize(pw, ph);
      }
      break;
    default:
      break;
  }
  return true;
}

bool SdlInput::Poll(Runtime& runtime) {
  bool keepGoing = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (observer_) observer_(e);
    // A quit does not stop the loop, so events queued behind it are still handled.
    if (!Handle(e, runtime)) keepGoing = false;
  }
  return keepGoing;
}

}  // namespace Engine::Platform
