/*
 * Builds the settings handler once per runtime and ties its saves to the frame loop and to the app
 * going to the background. OnCreated leads to LoadGameData, which prepares the folder, constructs
 * the handler and registers both callbacks; the static accessors read the same per-runtime state.
 * A library name or a deletion of files has to come before that load, because the handler takes
 * its name and reads its file while it is constructed.
 */
#include "game/gamedata/DataLoader.h"

#include <filesystem>
#include <system_error>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/SafeFile.h"
#include "game/common/DebugX.h"

namespace Orlix::GameData::Loader {
namespace {
DataLoaderState& State() { return Engine::PerRuntime<DataLoaderState>(); }
}  // namespace

void DataLoader::OnCreated() {
  GetGameObject().GetScene().MarkSurvivesSceneChange(GetGameObject());
  LoadGameData();
}

void DataLoader::LoadGameData() {
  DataLoaderState& state = State();
  // A repeated call ends here, so the live handler is not replaced and the two callbacks below are
  // not registered twice.
  if (state.loaded) return;
  const std::string folder = DataPath();
  DebugX::ColorMessage("Find data in " + folder, Engine::Color::Yellow());
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    std::filesystem::create_directories(folder, ec);
    // Carry on: the handler falls back to the defaults and logs each failed save.
    if (ec) Engine::Log::Error("cannot create the data folder \"" + folder + "\": " + ec.message());
  }
  // The constructor reads the file at once and queues a write when it is missing, so the folder
  // has to be dealt with before this.
  state.settingDataHandler = std::make_unique<GameDataHandler<SettingData>>(
      folder + std::string(_settingDataFileName), std::make_shared<SettingData>(), state.libraryName);
  // Set only after the handler exists: code that waits for Loaded() goes on to use
  // SettingDataHandler() straight away.
  state.loaded = true;
  // The state lives as long as the runtime's frames run.
  Engine::Runtime& runtime = Engine::Runtime::Current();
  runtime.AtPoint(Engine::FramePoint::SaveAnswers, [&state](float) {
    if (state.settingDataHandler) state.settingDataHandler->AnswerSaves();
  });
  // A phone may stop the game in the background: the last save is on disk first.
  Engine::Platform::AppLifecycle::Of(runtime).AddFlush([&state] {
    if (state.settingDataHandler) state.settingDataHandler->FlushSaves();
  });
}

GameDataHandler<SettingData>* DataLoader::SettingDataHandler() { return State().settingDataHandler.get(); }

bool DataLoader::Loaded() { return State().loaded; }

std::string DataLoader::DataPath() { return Engine::Platform::DataFolder::Path() + std::string(_dataFolder); }

const std::string& DataLoader::LibraryName() { return State().libraryName; }

void DataLoader::SetLibraryName(std::string name) {
  DataLoaderState& state = State();
  if (state.loaded)
    Engine::Log::Warning("DataLoader::SetLibraryName after the settings were loaded: the running handler keeps \"" +
                         state.libraryName + "\"");
  state.libraryName = std::move(name);
}

int DataLoader::DeleteSettingFiles(const std::string& folder) {
  const std::string file = folder + std::string(_settingDataFileName);
  int removed = 0;
  for (const std::string& path : {file, GameDataFile::BadPathOf(file)}) {
    std::error_code ec;
    // A file that does not exist makes remove return false with no error, so it is neither counted
    // nor logged.
    if (std::filesystem::remove(path, ec))
      ++removed;
    else if (ec)
      Engine::Log::Error("cannot delete \"" + path + "\": " + ec.message());
  }
  return removed + Engine::Platform::SafeFile::RemoveLeftoverTemps(file);
}

}  // namespace Orlix::GameData::Loader
