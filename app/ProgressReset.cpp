#include "app/ProgressReset.h"

#include "app/PreferenceSetup.h"
#include "engine/core/Log.h"

namespace App {

std::vector<ProgressResetStep> ProgressResetSteps() {
  return {
      {"the preference store", ClearPreferenceStore},
      // The settings file joins here once it exists.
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
