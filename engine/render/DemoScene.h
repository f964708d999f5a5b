#pragma once
// DemoScene: the small scene the window shows until the game's content takes
// over (content/scenes/Demo.json): a stage, a thief built of primitives, the
// sun, the main camera on a virtual camera that follows the thief, and a
// canvas with a caption and a button whose click writes kButtonLog.
#include <string_view>

namespace Engine {

class Runtime;

class DemoScene {
 public:
  static constexpr std::string_view kPath = "scenes/Demo.json";
  static constexpr std::string_view kCaption = "MIMIC HEIST";
  // Scene paths of the caption's text and of the button.
  static constexpr std::string_view kCaptionObject = "Demo Canvas/Caption";
  static constexpr std::string_view kButtonObject = "Demo Canvas/Button";
  static constexpr std::string_view kButtonLog = "demo button pressed";

  // Loads the demo into the runtime's scene from its content folder. False
  // (logged) when the file does not load.
  static bool Load(Runtime& runtime);
};

}  // namespace Engine
