#pragma once
// RunStats: the summary --stats FILE writes at the end of a run: frames, game
// and wall time of the frames, the time from the process's start to the end
// of the first frame (also logged as "first frame after N ms"), the peak
// resident size, the slowest level load (the start-up scene's included) and
// the whole frame's and each frame phase's mean, 99th percentile and maximum. It turns the runtime's
// frame profiler on. wall_seconds is the wall time from the start of the
// frame loop to the end of the last frame (level loads in frames included).
#include <chrono>
#include <cstdint>
#include <string>

namespace Engine {
class Runtime;
}

namespace App {

class RunStats {
 public:
  RunStats(std::string path, Engine::Runtime& runtime);

  // Truncates the file now, so that an unwritable path stops the run before
  // it starts; false (logged) when it cannot be written.
  bool CanWrite() const;
  // The frame loop starts: the wall time counts from here.
  void LoopStarts() { loopStart_ = lastFrameEnd_ = Clock::now(); }
  // After every frame the loop runs.
  void FrameDone();
  // Logs "first frame after N ms" (every run does, with or without --stats);
  // the milliseconds since the process started, or -1 when the system does
  // not say.
  static double LogFirstFrame();
  // Writes the summary; false (logged) when the file cannot be written.
  bool Write(int64_t frames) const;

 private:
  using Clock = std::chrono::steady_clock;
  std::string path_;
  Engine::Runtime& runtime_;
  Clock::time_point loopStart_;
  Clock::time_point lastFrameEnd_;
  bool sawFrame_ = false;
  double firstFrameMs_ = -1;
};

}  // namespace App
