#pragma once
// WalkToGoal: sends its object's NavMeshAgent to `goal` (world space) from
// its creation hook, and logs "agent arrived" when the agent gets there.
// For playgrounds and tests: it shows that an agent in a loaded scene is on
// the mesh before any creation hook runs.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace Engine {

class WalkToGoal : public Component {
 public:
  Vector3 goal;

  void OnCreated() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace Engine
