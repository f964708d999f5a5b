#pragma once
// The persistent data folder: where progress and settings live.
#include <string>

namespace Engine::Platform {

class DataFolder {
 public:
  // The platform's per-user folder for this game, named after the studio
  // and the game (created if missing; on Linux
  // $XDG_DATA_HOME/QuietStep/MimicHeist), or the current folder when the
  // platform cannot give one. A folder that earlier versions used
  // (MimicHeist/MimicHeist beside it) is taken over (see TakeOver).
  static std::string Default();
  // Moves `oldFolder` to `folder` when there is an old folder and `folder`
  // holds nothing yet, so no player's progress is lost with the rename.
  // Returns the folder to use: `folder`, or `oldFolder` when it could not be
  // moved (logged); a `folder` that already holds files wins and the old one
  // is left alone (logged).
  static std::string TakeOver(const std::string& oldFolder, const std::string& folder);
  // Sets the folder used by Path() for the rest of the run (--data-dir).
  static bool Use(const std::string& folder);
  // The folder in use (Default() until Use is called), without a trailing slash.
  static const std::string& Path();
  // Path() + "/" + name.
  static std::string File(const std::string& name);
};

}  // namespace Engine::Platform
