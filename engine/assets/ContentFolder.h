#pragma once
// Where the content folder is. In order: the folder given with Use (the
// --content option), the MH_CONTENT_DIR environment variable, the source
// tree's content/ compiled into the build, then content/ beside the
// executable's folder (an installed game: <prefix>/share/mimic-heist/content
// or <exe dir>/content).
#include <string>

namespace Engine {

class ContentFolder {
 public:
  static void Use(std::string folder);
  static const std::string& Current();
  // The folder used when none was given (without Use).
  static std::string Default();
};

}  // namespace Engine
