#pragma once
// IconFraming: where the icon camera stands so that a prop fills its square
// frame. The view is fixed (three-quarter, from the front right and above,
// the side the game's follow camera sees of a disguised thief); the distance
// and the sideways offset come from the prop's own vertices, so a tall lamp
// post and a flat bench both fill the icon and sit in its middle.
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Tools {

struct IconPose {
  Engine::Vector3 position;
  Engine::Quaternion rotation;
  float nearClip = 0.01f;
  float farClip = 100.0f;
};

class IconFraming {
 public:
  static constexpr float kFieldOfView = 30.0f;  // vertical and horizontal (square frame), degrees
  static constexpr float kFill = 0.84f;         // share of the frame the prop's larger side spans

  // The fixed view: looking down 28 degrees at the prop's front (-Z), turned 35 degrees to its right.
  static Engine::Quaternion ThreeQuarterView();
  // A pose looking along `view` from which every point projects into the
  // middle `fill` share of a square frame of `fieldOfView` degrees, the
  // points' projected extent centred. `points` must not be empty.
  static IconPose Fit(const std::vector<Engine::Vector3>& points, Engine::Quaternion view,
                      float fieldOfView = kFieldOfView, float fill = kFill);
};

}  // namespace Tools
