#pragma once
// SearchModule_Bonus: where the bonus thief's head looks. LookAt frees the
// aim point and slides it to a world position over lookAtDuration;
// ResetTarget brings it back under its home (startTarget) the same way.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace Game::Bonus {

class SearchModule_Bonus {
 public:
  // Authoring data.
  Engine::Ref<Engine::Transform> startTarget;  // the aim point's home parent
  Engine::Ref<Engine::Transform> aim;          // what the head rig looks at
  float lookAtDuration = 0;                    // seconds

  void LookAt(Engine::Vector3 position);
  void ResetTarget();

  void VisitFields(Engine::FieldVisitor& v);
};

}  // namespace Game::Bonus
