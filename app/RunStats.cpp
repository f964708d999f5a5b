/*
 * Measures a run and writes the result as one JSON object. The constructor turns the profiler on
 * and stamps the clock, FrameDone moves the end stamp after each frame and catches the first one,
 * and Write combines those stamps with the profiler's summaries and the process figures. Both
 * stamps come from a steady clock, so a change of the system time does not distort the wall time.
 */
#include "app/RunStats.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/FrameProfiler.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/ProcessInfo.h"

namespace App {
namespace {

// Milliseconds and seconds with three decimals; an unknown figure as null.
nlohmann::ordered_json Rounded(double value) {
  // Negative covers the -1 that stands for an unknown first frame time; NaN passes that
  // comparison, so isfinite has to catch it.
  if (value < 0 || !std::isfinite(value)) return nullptr;
  // 1.23456 becomes 1234.56, rounds to 1235 and comes out as 1.235.
  return std::round(value * 1000.0) / 1000.0;
}

// Phases take microseconds: four decimals of a millisecond.
nlohmann::ordered_json Timing(const Engine::FrameProfiler::PhaseSummary& s) {
  // 0.01234 ms becomes 123.4, rounds to 123 and comes out as 0.0123; three decimals would leave
  // only 0.012.
  auto ms = [](double v) { return std::round(v * 1e4) / 1e4; };
  return {{"mean_ms", ms(s.meanMs)}, {"p99_ms", ms(s.p99Ms)}, {"max_ms", ms(s.maxMs)}};
}

nlohmann::ordered_json Phases(const Engine::FrameProfiler& profiler) {
  nlohmann::ordered_json phases = nlohmann::ordered_json::array();
  // Relies on the phases being numbered from 0 without gaps, with Count last.
  for (int i = 0; i < static_cast<int>(Engine::FramePhase::Count); ++i) {
    const auto phase = static_cast<Engine::FramePhase>(i);
    nlohmann::ordered_json entry = {{"name", Engine::FrameProfiler::PhaseName(phase)}};
    // The ordered type keeps insertion order, so the name stays ahead of the three timings merged
    // in here.
    entry.update(Timing(profiler.Summary(phase)));
    phases.push_back(std::move(entry));
  }
  return phases;
}

}  // namespace

RunStats::RunStats(std::string path, Engine::Runtime& runtime) : path_(std::move(path)), runtime_(runtime) {
  runtime_.Profiler().SetEnabled(true);
  // Equal stamps make the wall time 0 when Write runs before any frame was done.
  loopStart_ = lastFrameEnd_ = Clock::now();
}

bool RunStats::CanWrite() const {
  std::ofstream out(path_, std::ios::trunc);
  if (out) return true;
  Engine::Log::Error("cannot write the stats file \"" + path_ + "\"");
  return false;
}

void RunStats::FrameDone() {
  // Stamped before the first-frame log line, so the cost of logging stays out of this frame's end
  // time.
  lastFrameEnd_ = Clock::now();
  if (sawFrame_) return;
  sawFrame_ = true;
  firstFrameMs_ = LogFirstFrame();
}

double RunStats::LogFirstFrame() {
  const double ms = Engine::Platform::ProcessInfo::MillisecondsSinceStart();
  if (ms >= 0)
    Engine::Log::Info("first frame after " + std::to_string(std::lround(ms)) + " ms");
  else
    Engine::Log::Warning("first frame: the system does not say when the process started");
  return ms;
}

bool RunStats::Write(int64_t frames) const {
  const Engine::FrameProfiler& profiler = runtime_.Profiler();
  const std::chrono::duration<double> wall = lastFrameEnd_ - loopStart_;
  nlohmann::ordered_json stats = {
      {"frames", frames},
      {"game_seconds", Rounded(runtime_.GetTime().time)},
      {"wall_seconds", Rounded(wall.count())},
      {"first_frame_ms", Rounded(firstFrameMs_)},
      {"peak_rss_mb", Rounded(Engine::Platform::ProcessInfo::PeakResidentMegabytes())},
      {"level_loads", profiler.LevelLoads()},
      {"slowest_level_load_ms", profiler.LevelLoads() > 0 ? Rounded(profiler.SlowestLevelLoadMs()) : nullptr},
      {"slowest_level", profiler.LevelLoads() > 0 ? nlohmann::ordered_json(profiler.SlowestLevel()) : nullptr},
      {"frame", Timing(profiler.FrameSummary())},
      {"phases", Phases(profiler)},
  };
  std::ofstream out(path_, std::ios::trunc);
  out << stats.dump(2) << '\n';
  // Pushes the buffered text out now, so that a write error such as a full disk shows in the
  // stream state tested next.
  out.flush();
  if (!out) {
    Engine::Log::Error("cannot write the stats file \"" + path_ + "\"");
    return false;
  }
  Engine::Log::Info("stats written to " + path_);
  return true;
}

}  // namespace App
