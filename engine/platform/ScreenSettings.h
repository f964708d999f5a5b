#pragma once
// ScreenSettings: the application-wide display settings the game applies at
// start-up: screen sleep, orientation and target frame rate. They work with
// or without a window (headless runs keep the values; the window's frame
// pacer reads the frame rate).
#include <cstdint>

namespace Engine::Platform {

enum class ScreenOrientation : int32_t { Portrait = 0, Landscape = 1, AutoRotation = 2 };

class ScreenSettings {
 public:
  // True keeps the screen on while the game runs (no dimming, no screen saver).
  static void SetNeverSleep(bool neverSleep);
  static bool NeverSleep();
  // The orientations the window may take (on phones; a desktop window keeps its shape).
  static void SetOrientation(ScreenOrientation orientation);
  static ScreenOrientation Orientation();
  // Frames per second the window paces to; 0 or less: as fast as possible. Default 60.
  static void SetTargetFrameRate(int framesPerSecond);
  static int TargetFrameRate();
};

}  // namespace Engine::Platform
