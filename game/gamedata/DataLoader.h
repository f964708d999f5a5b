#pragma once
// DataLoader: creates the settings handler once per run and publishes it.
// Put one on an object of the first scene; its object survives scene
// changes. The sound, haptics and settings code waits until Loaded() is
// true, then reads SettingDataHandler()->Value().
//
// The "static" state (handler, loaded flag, library name) belongs to the
// current runtime and goes with it; tearing the runtime down waits (for a
// bounded time) for a save that is still being written. The handler's saves
// are answered at the runtime's SaveAnswers point of each frame, and flushed
// when the app goes to the background (Engine::Platform::AppLifecycle).
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "game/gamedata/GameDataHandler.h"
#include "game/gamedata/SettingData.h"

namespace Orlix::GameData::Loader {

class DataLoader : public Engine::Component {
 public:
  // Sub-folder of the persistent data folder (none) and the settings file's
  // name, with its leading slash.
  static constexpr std::string_view _dataFolder = "";
  static constexpr std::string_view _settingDataFileName = "/SettingData.dat";

  // Marks its object to survive scene changes, then LoadGameData().
  void OnCreated() override;

  // Creates the settings handler (which loads or creates the file) unless it
  // already exists in this run; logs "Find data in <folder>" first.
  static void LoadGameData();

  // Null until LoadGameData() has run.
  static GameDataHandler<SettingData>* SettingDataHandler();
  static bool Loaded();
  // Persistent data folder + _dataFolder.
  static std::string DataPath();

  // The library name written into the settings file's library record;
  // BaseGameData::DefaultLibraryName unless set before LoadGameData().
  static const std::string& LibraryName();
  static void SetLibraryName(std::string name);

  // Deletes the settings file and its ".bad" and temporary siblings in `folder`
  // (for resetting progress; call it before LoadGameData()). Returns how many
  // files were removed; failures are logged.
  static int DeleteSettingFiles(const std::string& folder);
};

// DataLoader's per-runtime state.
struct DataLoaderState {
  std::unique_ptr<GameDataHandler<SettingData>> settingDataHandler;
  bool loaded = false;
  std::string libraryName{BaseGameData::DefaultLibraryName};
};

}  // namespace Orlix::GameData::Loader
