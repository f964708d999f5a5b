/*
 * Turns the command line into an AppOptions in two stages. CLI11 first matches the arguments,
 * writing flags and paths straight into the caller's struct while numbers and the autoplay words
 * land in a side struct as raw text. That text is then converted with range checks, and paths
 * given as empty text are refused. The result is either an exit status to stop with or nothing,
 * which means the run goes on.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <cfloat>
#include <iostream>
#include <limits>
#include <vector>

#include "app/NumberText.h"

namespace App {
namespace {

// Stands in for CLI11's own error codes too, so a bad command line ends with the same status
// whichever stage refuses it.
constexpr int kBadArguments = 2;

// The quotes keep an empty value visible: an empty --log-file reads --log-file: expected a file,
// not "".
std::string Refusal(const std::string& option, const std::string& expected, const std::string& value) {
  return option + ": expected " + expected + ", not \"" + value + "\"";
}

// The options whose text is read after parsing; empty text when not given.
struct NumberTexts {
  // ParseOptions sets these six pointers while registering the options. ReadNumbers follows them
  // without a null check, so a new one must be registered before it is read.
  CLI::Option* frames = nullptr;
  CLI::Option* seconds = nullptr;
  CLI::Option* fixedDt = nullptr;
  CLI::Option* seed = nullptr;
  CLI::Option* autoplay = nullptr;
  CLI::Option* autoplaySkin = nullptr;
  // CLI11 keeps references to these strings and fills them during parse, so the struct must stay
  // alive and in place until then.
  std::string framesText, secondsText, fixedDtText, seedText, autoplayText, autoplaySkinText;
};

// Fills the numbers of `out` from their texts; false with `why` naming the option and the value.
bool ReadNumbers(const NumberTexts& n, AppOptions& out, std::string& why) {
  // The count tells an absent option from one given as 0. Absent leaves the optional empty, so
  // there is no limit; --frames 0 stores 0, and LimitReached is then true before the first frame
  // (0 >= 0).
  if (n.frames->count()) {
    int64_t frames = 0;
    if (!ReadWholeNumber(n.framesText, 0, std::numeric_limits<int64_t>::max(), frames)) {
      why = Refusal("--frames", "a whole number of frames from 0 to 9223372036854775807", n.framesText);
      return false;
    }
    out.frames = frames;
  }
  if (n.seconds->count()) {
    double seconds = 0;
    if (!ReadFiniteNumber(n.secondsText, 0.0, DBL_MAX, seconds)) {
      why = Refusal("--seconds", "a finite number of seconds, 0 or more", n.secondsText);
      return false;
    }
    out.seconds = seconds;
  }
  if (n.fixedDt->count()) {
    // The range is checked as a double, before narrowing. As a float 0.0001 becomes about
    // 0.00009999999747, which is below the minimum, so checking after the cast would refuse the
    // smallest allowed value.
    double dt = 0;
    if (!ReadFiniteNumber(n.fixedDtText, 0.0001, 1.0, dt)) {
      why = Refusal("--fixed-dt", "a number of seconds from 0.0001 to 1", n.fixedDtText);
      return false;
    }
    out.fixedDt = static_cast<float>(dt);
  }
  if (n.seed->count()) {
    // The upper half of this range does not fit in int64_t, hence a separate reader from the one
    // for --frames.
    uint64_t seed = 0;
    if (!ReadUnsignedNumber(n.seedText, seed)) {
      why = Refusal("--seed", "a whole number from 0 to 18446744073709551615", n.seedText);
      return false;
    }
    out.seed = seed;
  }
  if (n.autoplay->count()) {
    // A bare --autoplay counts as given but leaves its text empty, and that is what selects
    // playing to win. The word "win" itself is refused.
    if (n.autoplayText.empty()) {
      out.autoplay = Autoplay::Win;
    } else if (n.autoplayText == "lose") {
      out.autoplay = Autoplay::Lose;
    } else {
      why = Refusal("--autoplay", "no value (play to win) or \"lose\"", n.autoplayText);
      return false;
    }
  }
  if (n.autoplaySkin->count()) {
    // The match is exact, so "Male" is refused. The choice matters only with --autoplay, since
    // MakeBot returns before reading the skin when autoplay is off.
    if (n.autoplaySkinText == "male") {
      out.autoplaySkin = AutoplaySkin::Male;
    } else if (n.autoplaySkinText == "female") {
      out.autoplaySkin = AutoplaySkin::Female;
    } else {
      why = Refusal("--autoplay-skin", "\"male\" or \"female\"", n.autoplaySkinText);
      return false;
    }
  }
  return true;
}

// Borrows both pointers: the option says whether the path was given, the value points at the
// string parsing has filled.
struct PathOption {
  CLI::Option* option;
  const std::string* value;
  const char* what;  // "a folder", "a file"
};

// An empty path would silently mean the default: refuse it.
bool CheckPaths(const std::vector<PathOption>& paths, std::string& why) {
  // Emptiness alone is not enough, because a path that was not given is empty too. The first
  // offender in list order is the one reported.
  for (const PathOption& p : paths)
    if (p.option->count() && p.value->empty()) {
      why = Refusal(p.option->get_name(), p.what, "");
      return false;
    }
  return true;
}

}  // namespace

// Test whether the result holds a value, not whether it is zero: 0 means stop successfully after
// help. When a status comes back, out may already be partly filled and should not be used.
std::optional<int> ParseOptions(int argc, char** argv, AppOptions& out) {
  CLI::App cli{"Mimic Heist: a casual stealth game. Turn the thief into objects to pass the watchers unseen."};
  NumberTexts n;
  cli.add_flag("--headless", out.headless, "Run without a window or audio device, at a fixed frame time, as fast as possible");
  n.frames = cli.add_option("--frames", n.framesText, "Stop after N frames (a whole number)")->type_name("N");
  n.seconds = cli.add_option("--seconds", n.secondsText, "Stop after S seconds of game time")->type_name("S");
  n.fixedDt = cli.add_option("--fixed-dt", n.fixedDtText, "Frame time of a headless run, in seconds, 0.0001 to 1 (default 1/60)")
                  ->type_name("S");
  n.seed = cli.add_option("--seed", n.seedText, "Seed of the random generator (0 to 2^64-1), to repeat a run exactly")
               ->type_name("N");
  auto* dataDir = cli.add_option("--data-dir", out.dataDir, "Folder for progress and settings (default: the per-user folder)")
                      ->type_name("DIR");
  auto* logFile = cli.add_option("--log-file", out.logFile, "Also append every log line to FILE")->type_name("FILE");
  cli.add_flag("--reset-progress", out.resetProgress, "Clear saved progress (the preference store) before starting");
  auto* content = cli.add_option("--content", out.contentDir, "Content folder to play or validate (default: the installed content/)")
                      ->type_name("DIR");
  cli.add_flag("--validate", out.validate, "Load every file of the content folder, print every error, and stop");
  auto* screenshot = cli.add_option("--screenshot", out.screenshot,
                                    "Render the last frame off-screen and write it to FILE as a PNG (headless runs too)")
                         ->type_name("FILE");
  auto* scene = cli.add_option("--scene", out.scene,
                               "Play this scene (a path under the content folder, e.g. scenes/Demo.json) instead of the start-up scene")
                    ->type_name("PATH");
  auto* script = cli.add_option("--script", out.script, "Run the automation script FILE against the game (see README.md)")
                     ->type_name("FILE");
  cli.add_flag("--debug-draw", out.debugDraw,
               "Draw colliders, trigger volumes, the navigation mesh and agents' paths over the scene (window and screenshots)");
  cli.add_flag("--debug-overlay", out.debugOverlay,
               "Draw the frames-per-second counter, the on-screen messages and a pause button over the game (window "
               "and screenshots)");
  // Accepting zero or one value lets the option stand alone or carry "lose".
  n.autoplay = cli.add_option("--autoplay", n.autoplayText,
                              "Let the bot play, through taps on the interface like a player, logging each decision as "
                              "\"autoplay: ...\": --autoplay plays to win (hides, then knocks the watchers out), "
                              "--autoplay=lose lets the watchers catch the thief. Window or headless")
                   ->expected(0, 1)
                   ->type_name("[lose]");
  n.autoplaySkin = cli.add_option("--autoplay-skin", n.autoplaySkinText,
                                  "The skin the bot chooses in the first-run tutorial: male (the default) or female")
                       ->type_name("male|female");
  auto* stats = cli.add_option("--stats", out.stats,
                               "At the end of the run, write a JSON summary to FILE: frames, game and wall seconds, "
                               "the first frame's time from the start, peak resident memory, the slowest level load "
                               "and each frame phase's mean, 99th percentile and maximum")
                    ->type_name("FILE");
  // CLI11 reports a request for help by throwing as well, with an exit code of 0, so both outcomes
  // arrive in the catch.
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help asked for is a success; every other failure is a bad command line.
    return cli.exit(e, std::cout, std::cerr) == 0 ? 0 : kBadArguments;
  }
  std::string why;
  // Must follow the parse, which fills the texts and paths. The && stops at the first problem:
  // with --frames x and an empty --log-file, only --frames is named.
  bool ok = ReadNumbers(n, out, why) && CheckPaths({{dataDir, &out.dataDir, "a folder"},
                                                    {logFile, &out.logFile, "a file"},
                                                    {content, &out.contentDir, "a folder"},
                                                    {screenshot, &out.screenshot, "a file"},
                                                    {scene, &out.scene, "a content path"},
                                                    {script, &out.script, "a file"},
                                                    {stats, &out.stats, "a file"}},
                                                   why);
  if (!ok) {
    std::cerr << "mimic-heist: " << why << "\nRun with --help for more information.\n";
    return kBadArguments;
  }
  // Options are checked one by one, not against each other. With both --frames and --seconds,
  // whichever limit is reached first ends the run.
  return std::nullopt;
}

}  // namespace App
