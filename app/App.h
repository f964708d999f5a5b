#pragma once
#include "app/AppOptions.h"

namespace App {

// Runs the game with the given options; returns the process exit status.
int Run(const AppOptions& options);

}  // namespace App
