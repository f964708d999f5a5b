#pragma once
// The screen (window or headless frame) size in pixels, per runtime.
// Headless runs default to portrait 720 x 1280; the window sets it on resize.
namespace Engine {

struct ScreenState {
  int width = 720;
  int height = 1280;
  float dpiScale = 1.0f;
};

class Screen {
 public:
  static int Width();
  static int Height();
  static void SetSize(int width, int height);
};

}  // namespace Engine
