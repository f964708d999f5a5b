#pragma once
// --reset-progress: every piece of saved progress, and how to clear it. Each
// step logs what it cleared; add a step here for each new kind of saved data.
#include <functional>
#include <string>
#include <vector>

namespace App {

struct ProgressResetStep {
  std::string what;           // "the preference store", for the log line
  std::function<bool()> run;  // false (after logging why) when it failed
};

// The steps in the order they run.
std::vector<ProgressResetStep> ProgressResetSteps();
// Runs every step; false when one failed (the others still run).
bool ResetProgress();

}  // namespace App
