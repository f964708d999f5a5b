#pragma once
// RagdollBuilder: builds a ragdoll of primitives (pelvis, torso, head, two
// arms, two legs; 7 bodies, 43 kg) under a new root object, in its rest pose
// standing on y = 0 at `feet`, with a Ragdoll component on the root. Cone-
// twist joints hold the spine, neck and shoulders, hinges the hips. For
// playgrounds, tests and benchmarks; a game rig is authored as content.
#include <string>

#include "engine/math/Vector3.h"

namespace Engine {

class GameObject;
class Ragdoll;

class RagdollBuilder {
 public:
  // The root object; starts kinematic unless `simulated`.
  static GameObject* Build(const std::string& name, Vector3 feet, bool simulated = false);
};

}  // namespace Engine
