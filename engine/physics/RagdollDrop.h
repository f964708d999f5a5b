#pragma once
// RagdollDrop: sits beside a Ragdoll that starts kinematic, hands it to the
// simulation `releaseAfter` seconds of physics steps after it is enabled,
// and logs "ragdoll at rest" once, when the ragdoll has stayed at rest
// (Ragdoll::IsAtRest) for `restFor` seconds. For playgrounds and tests.
#include "engine/core/Component.h"

namespace Engine {

class RagdollDrop : public Component {
 public:
  float releaseAfter = 0.5f;
  float restFor = 0.5f;

  bool Released() const { return released_; }
  bool AtRest() const { return logged_; }
  void OnEnabled() override;
  void OnPhysicsStep() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  float elapsed_ = 0;
  float resting_ = 0;
  bool released_ = false;
  bool logged_ = false;
};

}  // namespace Engine
