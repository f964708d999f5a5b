/*
 * Turns script text into a list of steps and carries them out one by one between frames. Load
 * reads the file and Parse checks every line before anything runs, so a bad line stops the whole
 * script. Update stamps the start of the current step and calls Run until a step has to wait or an
 * exit status is set. The driver is also a log sink: Write collects lines, possibly from other
 * threads, under logMutex_, and FindLog consumes them for the wait-log steps.
 */
#include "app/ScriptDriver.h"

#include <cfloat>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "app/NumberText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace App {
namespace {

std::string Trim(const std::string& s) {
  // The carriage return is in the set so that scripts with Windows line endings parse the same;
  // Load reads in binary mode and keeps them.
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// What a number argument of a step must be.
enum class NumberKind { Seconds, Frames, Status };

// Reads a step's number; false with what was expected.
bool ReadStepNumber(const std::string& text, NumberKind kind, double& out, std::string& expected) {
  switch (kind) {
    case NumberKind::Seconds:
      // Set before the number is read, so the caller has the wording ready when reading fails.
      expected = "a finite number of seconds, 0 or more";
      return ReadFiniteNumber(text, 0.0, DBL_MAX, out);
    case NumberKind::Frames: {
      expected = "a whole number of frames from 0 to 9223372036854775807";
      int64_t frames = 0;
      if (!ReadWholeNumber(text, 0, INT64_MAX, frames)) return false;
      // A double holds whole numbers exactly up to 2^53; larger frame counts are rounded to a
      // nearby value.
      out = static_cast<double>(frames);
      return true;
    }
    case NumberKind::Status: {
      expected = "an exit status from 0 to 255";
      int64_t status = 0;
      if (!ReadWholeNumber(text, 0, 255, status)) return false;
      out = static_cast<double>(status);
      return true;
    }
  }
  return false;
}

// "0.5 s", not "0.500000 s".
std::string Seconds(double s) {
  std::ostringstream out;
  out << s << " s";
  return out.str();
}

std::string Describe(const ScriptDriver::Step& s) {
  switch (s.kind) {
    case ScriptDriver::Step::Kind::Tap: return "tap " + s.text;
    case ScriptDriver::Step::Kind::WaitLog: return "wait-log " + s.text;
    case ScriptDriver::Step::Kind::Screenshot: return "screenshot " + s.text;
    default: return "step";
  }
}

}  // namespace

bool ScriptDriver::Parse(const std::string& text, const std::string& name, std::vector<Step>& out, std::string& why) {
  struct Command {
    const char* word;
    Step::Kind kind;
    enum { Number, OptionalNumber, Text } argument;
    NumberKind number = NumberKind::Seconds;
  };
  static constexpr Command kCommands[] = {
      {"wait", Step::Kind::Wait, Command::Number, NumberKind::Seconds},
      {"wait-frames", Step::Kind::WaitFrames, Command::Number, NumberKind::Frames},
      {"timeout", Step::Kind::Timeout, Command::Number, NumberKind::Seconds},
      {"tap", Step::Kind::Tap, Command::Text},
      {"wait-log", Step::Kind::WaitLog, Command::Text},
      {"screenshot", Step::Kind::Screenshot, Command::Text},
      {"quit", Step::Kind::Quit, Command::OptionalNumber, NumberKind::Status},
  };
  std::istringstream in(text);
  std::string raw;
  for (int line = 1; std::getline(in, raw); ++line) {
    std::string l = Trim(raw);
    if (l.empty() || l[0] == '#') continue;
    size_t space = l.find_first_of(" \t");
    // Without a space the position is npos, and substr then takes the whole line as the word.
    std::string word = l.substr(0, space);
    std::string rest = space == std::string::npos ? "" : Trim(l.substr(space));
    const Command* command = nullptr;
    for (const Command& c : kCommands)
      if (word == c.word) command = &c;
    std::string where = name + ":" + std::to_string(line) + ": ";
    if (!command) {
      why = where + "unknown step \"" + word + "\" (wait, wait-frames, timeout, tap, wait-log, screenshot, quit)";
      return false;
    }
    Step step{command->kind, line, 0, {}};
    if (command->argument == Command::Text) {
      if (rest.empty()) {
        why = where + "\"" + word + "\" needs " + (word == "screenshot" ? "a file" : word == "tap" ? "an object path" : "a text");
        return false;
      }
      step.text = rest;
    } else if (!rest.empty() || command->argument == Command::Number) {
      std::string expected;
      // Reached with empty text only for steps whose number is required, so the reader gets to
      // reject it. A bare quit skips this branch and keeps the 0 set above.
      if (!ReadStepNumber(rest, command->number, step.number, expected)) {
        why = where + "\"" + word + "\" needs " + expected + ", not \"" + rest + "\"";
        return false;
      }
    }
    out.push_back(std::move(step));
  }
  return true;
}

std::unique_ptr<ScriptDriver> ScriptDriver::Load(const std::string& file, ScreenshotFn screenshot) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Engine::Log::Error("cannot read the script \"" + file + "\"");
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::vector<Step> steps;
  std::string why;
  if (!Parse(text.str(), file, steps, why)) {
    Engine::Log::Error("script " + why);
    return nullptr;
  }
  return std::make_unique<ScriptDriver>(file, std::move(steps), std::move(screenshot));
}

ScriptDriver::ScriptDriver(std::string name, std::vector<Step> steps, ScreenshotFn screenshot)
    : name_(std::move(name)), steps_(std::move(steps)), screenshot_(std::move(screenshot)) {
  // Ends as the index after the last wait-log: with wait-log at 0 and 2 it is 3, and without one
  // it stays 0, so no lines are collected.
  for (size_t i = 0; i < steps_.size(); ++i)
    if (steps_[i].kind == Step::Kind::WaitLog) lastWaitLog_ = i + 1;
  keepLines_ = lastWaitLog_ > 0;
  // Comes last because another thread may log, and so call Write, as soon as the sink is known;
  // the members it uses must be ready.
  Engine::Log::AddSink(this);
}

ScriptDriver::~ScriptDriver() { Engine::Log::RemoveSink(this); }

void ScriptDriver::Write(Engine::LogLevel, std::string_view message) {
  std::lock_guard lock(logMutex_);
  if (keepLines_) lines_.emplace_back(message);
}

bool ScriptDriver::FindLog(const std::string& text) {
  std::lock_guard lock(logMutex_);
  for (size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].find(text) != std::string::npos) {
      // Drops the match and everything before it, so the next wait-log sees only later lines. With
      // lines A, B, C and a match on B, only C remains.
      lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      return true;
    }
  return false;
}

void ScriptDriver::Fail(const Step& step, const std::string& why) {
  // Logging can come back into this object through Write, which takes logMutex_, so the mutex must
  // not be held here. FindLog has released it by the time Run calls this.
  Engine::Log::Error("script " + name_ + ":" + std::to_string(step.line) + ": " + Describe(step) + ": " + why);
  exitStatus_ = kFailedStatus;
}

void ScriptDriver::Abandon() {
  // Finished also guards the index below: past the last step there is no steps_[next_] to blame.
  if (exitStatus_ || Finished()) return;
  Fail(steps_[next_], "the game stopped before this step was done");
}

bool ScriptDriver::TimedOut(Engine::Runtime& runtime) const {
  return runtime.GetTime().unscaledTime - stepStartTime_ >= timeout_;
}

bool ScriptDriver::Run(const Step& step, Engine::Runtime& runtime) {
  const double elapsed = runtime.GetTime().unscaledTime - stepStartTime_;
  switch (step.kind) {
    case Step::Kind::Wait:
      // The small tolerance absorbs rounding in summed frame times: ten frames of 0.1 s add up to
      // 0.9999999999999999, which still ends "wait 1" on the tenth frame.
      return elapsed + 1e-9 >= step.number;
    case Step::Kind::WaitFrames:
      // A step started at frame 10 with "wait-frames 2" ends at frame 12; 0 ends at once.
      return static_cast<double>(runtime.FrameCount() - stepStartFrame_) >= step.number;
    case Step::Kind::Timeout:
      // Stays in force for later steps until another timeout step replaces it.
      timeout_ = step.number;
      return true;
    case Step::Kind::Tap: {
      // Looked up again on each try, so the object may appear or be replaced while the step waits.
      Engine::GameObject* target = runtime.GetScene().Find(step.text);
      Engine::UiSystem& ui = Engine::UiSystem::Of(runtime);
      bool ready = target && dynamic_cast<Engine::RectTransform*>(&target->GetTransform()) && ui.IsHitTestable(*target);
      if (ready) return ui.ClickObject(*target);
      if (TimedOut(runtime))
        Fail(step, target ? "the object is not active and hit-testable after " + Seconds(timeout_)
                          : "no object at that path after " + Seconds(timeout_));
      return false;
    }
    case Step::Kind::WaitLog:
      // Searched before the clock is checked, so even a time-out of 0 finds a line that is already
      // there.
      if (FindLog(step.text)) return true;
      if (TimedOut(runtime)) Fail(step, "no such log line within " + Seconds(timeout_));
      return false;
    case Step::Kind::Screenshot:
      if (!screenshot_ || !screenshot_(step.text)) Fail(step, "the screenshot could not be written");
      // True even after a failure: Update looks at the exit status as well and stops there.
      return true;
    case Step::Kind::Quit:
      exitStatus_ = static_cast<int>(step.number);
      Engine::Log::Info("script " + name_ + ": quit with status " + std::to_string(*exitStatus_));
      return true;
  }
  return true;
}

void ScriptDriver::Update(Engine::Runtime& runtime) {
  while (!exitStatus_ && next_ < steps_.size()) {
    const Step& step = steps_[next_];
    if (!stepStarted_) {
      stepStarted_ = true;
      // Steps finished within one Update share the same game time, so a wait counts from the frame
      // in which the step before it ended.
      stepStartTime_ = runtime.GetTime().unscaledTime;
      stepStartFrame_ = runtime.FrameCount();
    }
    if (!Run(step, runtime) || exitStatus_) {
      // A quit counts as done, while a failed step stays the current one.
      if (exitStatus_ && step.kind == Step::Kind::Quit) ++next_;
      return;
    }
    ++next_;
    stepStarted_ = false;
    if (next_ >= lastWaitLog_ && keepLines_) {
      // Cleared before the lock is taken. Write tests the flag under the lock, so a line added
      // earlier is removed below and a later one is not kept.
      keepLines_ = false;
      std::lock_guard lock(logMutex_);
      lines_.clear();
    }
  }
}

}  // namespace App
