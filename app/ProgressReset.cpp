/*
 * Clears saved progress by walking a list of named steps, each a label for the log paired with a
 * callable that reports success. ResetProgress asks for the list, runs it in order and folds the
 * results into one flag. The data folder has to be set beforehand, since two of the steps resolve
 * their paths in it when they run.
 */
#include "app/ProgressReset.h"

#include <filesystem>

#include "app/PreferenceSetup.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "game/gamedata/DataLoader.h"

namespace App {

std::vector<ProgressResetStep> ProgressResetSteps() {
  return {
      {"the preference store", ClearPreferenceStore},
      {"the settings file",
       [] {
         Orlix::GameData::Loader::DataLoader::DeleteSettingFiles(Engine::Platform::DataFolder::Path());
         return true;  // failures to delete are logged by the loader
       }},
      {"the publisher layer's progress counters",
       [] {
         std::error_code ec;
         std::filesystem::remove(Engine::Platform::DataFolder::File("publisher-progress.json"), ec);
         // A missing file leaves ec clear, so a reset with nothing saved still succeeds; this
         // overload also reports a failed delete through ec instead of throwing out of the step.
         return !ec;
       }},
  };
}

bool ResetProgress() {
  bool ok = true;
  for (const ProgressResetStep& step : ProgressResetSteps()) {
    if (step.run()) {
      Engine::Log::Info("progress reset: cleared " + step.what);
    } else {
      Engine::Log::Error("progress reset: could not clear " + step.what);
      ok = false;
    }
  }
  return ok;
}

}  // namespace App
