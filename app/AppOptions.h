#pragma once
// The command line of mimic-heist.
#include <cstdint>
#include <optional>
#include <string>

namespace App {

// Who plays: the person at the screen, or the autoplay bot playing to win or to lose.
enum class Autoplay { Off, Win, Lose };
// The skin the autoplay bot picks in the first-run tutorial.
enum class AutoplaySkin { Male, Female };

struct AppOptions {
  bool headless = false;
  std::optional<int64_t> frames;       // stop after this many frames
  std::optional<double> seconds;       // stop after this much game time
  float fixedDt = 1.0f / 60.0f;        // frame time of a headless run
  std::optional<uint64_t> seed;
  std::string dataDir;                 // empty: the platform's per-user folder
  std::string logFile;
  bool resetProgress = false;          // clear saved progress before starting
  std::string contentDir;              // empty: the default content folder
  bool validate = false;               // check every content file and stop
  std::string screenshot;              // PNG of the last frame; empty: none
  std::string scene;                   // content path of the scene to play; empty: the start-up scene
  std::string script;                  // automation script to run; empty: none
  bool debugDraw = false;              // draw colliders, triggers and navigation over the scene
  bool debugOverlay = false;           // the on-screen message log, frame counter and pause button
  Autoplay autoplay = Autoplay::Off;   // --autoplay, --autoplay=lose
  AutoplaySkin autoplaySkin = AutoplaySkin::Male;  // --autoplay-skin male|female
  std::string stats;                   // JSON summary of the run's timings written at the end; empty: none
};

// Parses argv. Returns the exit code to stop with (0 after --help; 2 for a
// bad command line, with its reason on stderr naming the option and the
// value), or nothing to go on.
std::optional<int> ParseOptions(int argc, char** argv, AppOptions& out);

}  // namespace App
