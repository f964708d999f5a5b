#pragma once
// PoseReport: when the runtime is torn down (the end of a run), logs
// "final pose NAME x y z" for every Rigidbody of the scene, in scene order
// (roots, then children depth first), each coordinate with three decimals,
// so two runs can be compared line by line. Put it on a root listed before
// the bodies' roots: roots are torn down in order. For playgrounds and tests.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

class Scene;

class PoseReport : public Component {
 public:
  // The report's lines for the scene as it stands.
  static std::vector<std::string> Lines(const Scene& scene);
  void OnDestroyed() override;
};

}  // namespace Engine
