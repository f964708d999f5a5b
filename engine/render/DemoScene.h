#pragma once
// DemoScene: a small scene built in code (a floor, a character made of
// primitives, a light, the main camera on a virtual camera) that the window
// shows until the game's content takes over. Everything it builds is in one
// function so it can move to a content file as it stands.
#include "engine/core/GameObject.h"

namespace Engine {

class DemoScene {
 public:
  // Builds the demo under a new root object "Demo" in the current runtime's
  // scene and returns the root. The camera carries the tag "MainCamera".
  static GameObject* Build();
};

}  // namespace Engine
