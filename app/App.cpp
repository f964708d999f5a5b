#include "app/App.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <memory>
#include <thread>

#include "engine/anim/AnimTypes.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/fx/FxTypes.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Sdl.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "game/GameTypes.h"

namespace App {
namespace {

std::atomic<bool> g_quit{false};

void OnSignal(int) { g_quit = true; }

bool ShouldStop(const AppOptions& o, const Engine::Runtime& rt, int64_t frames) {
  if (g_quit) return true;
  if (o.frames && frames >= *o.frames) return true;
  if (o.seconds && const_cast<Engine::Runtime&>(rt).GetTime().time + 1e-9 >= *o.seconds) return true;
  return false;
}

}  // namespace

int Run(const AppOptions& options) {
  std::unique_ptr<Engine::LogFile> logFile;
  if (!options.logFile.empty()) {
    logFile = std::make_unique<Engine::LogFile>(options.logFile);
    if (!logFile->IsOpen()) {
      Engine::Log::Error("cannot open the log file \"" + options.logFile + "\"");
      return 2;
    }
  }
  if (!options.dataDir.empty() && !Engine::Platform::DataFolder::Use(options.dataDir)) return 2;

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  Engine::RegisterCoreTypes();
  Engine::RegisterUiTypes();
  Engine::RegisterAnimTypes();
  Engine::RegisterFxTypes();
  Game::RegisterGameTypes();
  Engine::RuntimeOptions ro;
  if (options.seed) ro.seed = *options.seed;
  int64_t frames = 0;
  {
    Engine::Runtime runtime(ro);
    Engine::UiSystem::Of(runtime);  // drains pointer input even before the first canvas
    Engine::Log::Info(std::string("Mimic Heist started") + (options.headless ? " (headless)" : "") + ", data folder " +
                      Engine::Platform::DataFolder::Path());
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!ShouldStop(options, runtime, frames)) {
      if (options.headless) {
        runtime.Step(options.fixedDt);
      } else {
        // No window yet: pace frames at 60 per second of real time.
        auto next = last + std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
        auto now = Clock::now();
        runtime.Step(std::chrono::duration<float>(now - last).count());
        last = now;
      }
      ++frames;
    }
    Engine::Log::Info("Mimic Heist stopped after " + std::to_string(frames) + " frames");
  }
  Engine::Platform::ShutdownSdl();
  return 0;
}

}  // namespace App
