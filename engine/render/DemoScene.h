#pragma once
// DemoScene: a small scene built in code (a floor, a character made of
// primitives, a light, the main camera on a virtual camera, a caption) that the window
// shows until the game's content takes over. Everything it builds is in one
// function so it can move to a content file as it stands.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Rect.h"

namespace Engine {

class DemoScene {
 public:
  // The caption text, drawn near the top of the screen.
  static constexpr const char* kCaption = "MIMIC HEIST";

  // Builds the demo under a new root object "Demo" in the current runtime's
  // scene and returns the root. The camera carries the tag "MainCamera".
  // The caption uses the font at `fontPath`; without a usable font the scene
  // has no caption (logged).
  static GameObject* Build(const std::string& fontPath = {});
  // Where the caption's text sits on a screen of the given size (pixels,
  // bottom-left origin), for tests.
  static Rect CaptionRect(int screenWidth, int screenHeight);
};

}  // namespace Engine
