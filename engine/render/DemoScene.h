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
  // `contentDir` is the content folder: the caption's font is
  // fonts/DejaVuSans.ttf and the traffic cone is meshes/traffic_cone.mesh.json.
  // Without it (or when a file is unusable, logged) there is no caption and
  // the cone is a plain primitive.
  static GameObject* Build(const std::string& contentDir = {});
  // Where the caption's text sits on a screen of the given size (pixels,
  // bottom-left origin), for tests.
  static Rect CaptionRect(int screenWidth, int screenHeight);
};

}  // namespace Engine
