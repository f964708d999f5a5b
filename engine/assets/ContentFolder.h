#pragma once
// Where the content folder is. In order: the folder given with Use (the
// --content option), the MH_CONTENT_DIR environment variable, the source
// tree's content/ compiled into a desktop build, then the installed game's
// folder as the platform layer finds it (SetInstalledFinder: beside the
// executable, or unpacked from a phone's package), else "content".
#include <functional>
#include <string>

namespace Engine {

class ContentFolder {
 public:
  static void Use(std::string folder);
  static const std::string& Current();
  // The folder used when none was given (without Use).
  static std::string Default();
  // How the installed game's folder is found (empty: none). Asked only when
  // the earlier places give nothing; the app sets it at start-up.
  static void SetInstalledFinder(std::function<std::string()> find);
};

}  // namespace Engine
