#pragma once
// ScriptDriver: runs an automation script (--script FILE) against the running
// game, windowed or headless. The app calls Update after every frame; each
// call carries out steps until one has to wait.
//
// A script is a text file, one step per line; blank lines and lines starting
// with '#' are skipped. Times are seconds of unscaled game time (the fixed
// frame time in headless runs, real time in a window).
//   wait S            wait S seconds
//   wait-frames N     wait N frames
//   timeout S         time-out of the following tap and wait-log steps (default 10)
//   tap PATH          click the interface object at PATH (from the scene root;
//                     the rest of the line, spaces allowed) as soon as it is
//                     active and hit-testable; fails after the time-out
//   wait-log TEXT     wait for a log line containing TEXT (the rest of the
//                     line), logged since the script started or since the last
//                     wait-log matched; fails after the time-out
//   screenshot FILE   write the current frame to FILE as a PNG
//   quit [STATUS]     stop the game with STATUS, 0..255 (default 0)
// Seconds are finite numbers of zero or more, frame counts whole numbers; a
// step whose number is anything else (nan, inf, 1.5 frames) is a bad line.
// A failed step logs "script FILE:LINE: ..." with the reason and stops the
// game with kFailedStatus. A script that ends without quit leaves a window
// running; a headless run stops there with status 0.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace Engine {
class Runtime;
}

namespace App {

class ScriptDriver : public Engine::LogSink {
 public:
  static constexpr int kFailedStatus = 4;
  // Writes the current frame to a PNG file; false (logged) on failure.
  using ScreenshotFn = std::function<bool(const std::string& path)>;

  struct Step {
    enum class Kind { Wait, WaitFrames, Timeout, Tap, WaitLog, Screenshot, Quit };
    Kind kind = Kind::Wait;
    int line = 0;
    double number = 0;    // seconds, frames, status or time-out
    std::string text;     // path, log text or file
  };

  // Reads and parses FILE; null (logged with the line) when it cannot.
  static std::unique_ptr<ScriptDriver> Load(const std::string& file, ScreenshotFn screenshot);
  // Parses script text; `name` names it in messages. False with `why` on a bad line.
  static bool Parse(const std::string& text, const std::string& name, std::vector<Step>& out, std::string& why);

  ScriptDriver(std::string name, std::vector<Step> steps, ScreenshotFn screenshot);
  ~ScriptDriver() override;
  ScriptDriver(const ScriptDriver&) = delete;
  ScriptDriver& operator=(const ScriptDriver&) = delete;

  // Runs steps after a frame of `runtime`.
  void Update(Engine::Runtime& runtime);
  // Set once the script quits or a step fails: the game should stop with it.
  std::optional<int> ExitStatus() const { return exitStatus_; }
  bool Finished() const { return next_ >= steps_.size(); }
  // The game stopped for another reason: a script still running fails.
  void Abandon();

  void Write(Engine::LogLevel level, std::string_view message) override;

 private:
  // True when the step is done and the next one may start.
  bool Run(const Step& step, Engine::Runtime& runtime);
  bool TimedOut(Engine::Runtime& runtime) const;
  void Fail(const Step& step, const std::string& why);
  bool FindLog(const std::string& text);

  std::string name_;
  std::vector<Step> steps_;
  ScreenshotFn screenshot_;
  size_t next_ = 0;
  bool stepStarted_ = false;
  double stepStartTime_ = 0;
  uint64_t stepStartFrame_ = 0;
  double timeout_ = 10.0;
  std::optional<int> exitStatus_;

  std::mutex logMutex_;
  std::vector<std::string> lines_;  // logged since the last wait-log matched
  size_t lastWaitLog_ = 0;          // one past the last wait-log step
  std::atomic<bool> keepLines_{false};  // false once no wait-log step is ahead (other threads log too)
};

}  // namespace App
