#pragma once
// FramePacer: keeps a windowed run at ScreenSettings::TargetFrameRate() by
// sleeping out the rest of each frame. Late frames do not try to catch up.
// The first frame is not waited for: it runs at once and counts as one
// frame period of real time (the schedule starts with it).
#include <chrono>

namespace Engine::Platform {

class FramePacer {
 public:
  FramePacer();
  // Sleeps until the next frame is due; returns the real seconds since the
  // previous call (the frame's unscaled time).
  float WaitForNextFrame();

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point last_;
  Clock::time_point due_;
  bool started_ = false;
};

}  // namespace Engine::Platform
