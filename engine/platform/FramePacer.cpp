#include "engine/platform/FramePacer.h"

#include <thread>

#include "engine/platform/ScreenSettings.h"

namespace Engine::Platform {

FramePacer::FramePacer() : last_(Clock::now()), due_(last_) {}

float FramePacer::WaitForNextFrame() {
  int fps = ScreenSettings::TargetFrameRate();
  if (!started_) {
    // Sleeping a period here only delayed the first picture on screen.
    started_ = true;
    const auto now = Clock::now();
    const float sinceCreated = std::chrono::duration<float>(now - last_).count();
    last_ = due_ = now;
    return fps > 0 ? 1.0f / static_cast<float>(fps) : sinceCreated;
  }
  if (fps > 0) {
    auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    due_ += period;
    auto now = Clock::now();
    // A frame that ran late starts the schedule again instead of rushing the next ones.
    if (due_ < now) due_ = now;
    std::this_thread::sleep_until(due_);
  }
  auto now = Clock::now();
  float dt = std::chrono::duration<float>(now - last_).count();
  last_ = now;
  return dt;
}

}  // namespace Engine::Platform
