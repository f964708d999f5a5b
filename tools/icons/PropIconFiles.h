#pragma once
// PropIconFiles: which props get icons and where the icons go. Every
// template under props/<theme>/ of the content folder is a disguise prop;
// its icon is sprites/props/<name>.png with its Sprite data file beside it,
// <name> being the template's file name in lower case with an underscore
// between words (props/park/TrafficCone.json -> traffic_cone).
#include <string>
#include <vector>

#include "engine/render/Screenshot.h"

namespace Tools {

class PropIconFiles {
 public:
  // The content folder of the icons, which the Sprite files name their images in.
  static constexpr const char* kIconFolder = "sprites/props";

  // "props/park/LampPost.json" -> "lamp_post".
  static std::string IconName(const std::string& templatePath);
  // Content paths of every props/<theme>/*.json under `contentRoot`, sorted.
  static std::vector<std::string> FindProps(const std::string& contentRoot);
  // Writes <outDir>/<name>.png and <outDir>/<name>.sprite.json. False with
  // `why` naming the file that could not be written.
  static bool Write(const Engine::Screenshot& icon, const std::string& outDir, const std::string& templatePath,
                    std::string& why);
};

}  // namespace Tools
