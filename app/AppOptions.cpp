#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

namespace App {

std::optional<int> ParseOptions(int argc, char** argv, AppOptions& out) {
  CLI::App cli{"Mimic Heist: a casual stealth game. Turn the thief into objects to pass the watchers unseen."};
  cli.add_flag("--headless", out.headless, "Run without a window or audio device, at a fixed frame time, as fast as possible");
  cli.add_option("--frames", out.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
  cli.add_option("--seconds", out.seconds, "Stop after S seconds of game time")->check(CLI::NonNegativeNumber);
  cli.add_option("--fixed-dt", out.fixedDt, "Frame time of a headless run, in seconds (default 1/60)")
      ->check(CLI::Range(0.0001, 1.0));
  cli.add_option("--seed", out.seed, "Seed of the random generator, to repeat a run exactly");
  cli.add_option("--data-dir", out.dataDir, "Folder for progress and settings (default: the per-user folder)");
  cli.add_option("--log-file", out.logFile, "Also append every log line to FILE");
  cli.add_flag("--reset-progress", out.resetProgress, "Clear saved progress (the preference store) before starting");
  cli.add_option("--content", out.contentDir, "Content folder to play or validate (default: the installed content/)");
  cli.add_flag("--validate", out.validate, "Load every file of the content folder, print every error, and stop");
  cli.add_option("--screenshot", out.screenshot,
                 "Render the last frame off-screen and write it to FILE as a PNG (headless runs too)");
  cli.add_option("--scene", out.scene,
                 "Play this scene (a path under the content folder, e.g. scenes/Demo.json) instead of the start-up scene");
  cli.add_option("--script", out.script, "Run the automation script FILE against the game (see README.md)");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }
  return std::nullopt;
}

}  // namespace App
