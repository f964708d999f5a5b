// Child of the crash test: saves the settings file in a tight loop with
// changing values until it is killed. Prints "ready" once a first save is on
// disk. Usage: settings_save_loop FOLDER
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "game/gamedata/GameDataHandler.h"
#include "game/gamedata/SettingData.h"

int main(int argc, char** argv) {
  using namespace Orlix::GameData::Loader;
  if (argc != 2) {
    std::fprintf(stderr, "usage: settings_save_loop FOLDER\n");
    return 2;
  }
  Engine::Log::SetStderrEnabled(false);
  GameDataHandler<SettingData> handler(std::string(argv[1]) + "/SettingData.dat", std::make_shared<SettingData>());
  handler.Save();
  handler.WaitForPendingSave();
  std::printf("ready\n");
  std::fflush(stdout);
  for (unsigned i = 0;; ++i) {
    handler.Value()->EnableAudio = (i & 1) != 0;
    handler.Value()->EnableTaptic = (i & 2) != 0;
    handler.Save();
    std::this_thread::yield();
  }
}
