#pragma once
// The persistent data folder: where progress and settings live.
#include <string>

namespace Engine::Platform {

class DataFolder {
 public:
  // The platform's per-user folder for this game (created if missing), or
  // the current folder when the platform cannot give one.
  static std::string Default();
  // Sets the folder used by Path() for the rest of the run (--data-dir).
  static bool Use(const std::string& folder);
  // The folder in use (Default() until Use is called), without a trailing slash.
  static const std::string& Path();
  // Path() + "/" + name.
  static std::string File(const std::string& name);
};

}  // namespace Engine::Platform
