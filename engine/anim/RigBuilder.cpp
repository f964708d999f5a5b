/*
 * Blends aim constraints over the current pose: while enabled, the builder is registered with its
 * runtime's AnimSystem, and Apply walks the layers in list order.
 */
#include "engine/anim/RigBuilder.h"

#include "engine/anim/AimConstraint.h"
#include "engine/anim/AnimSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Engine {

void RigBuilder::Apply() {
  for (const RigLayer& layer : layers) {
    Rig* rig = layer.rig.Get();
    if (!layer.active || !rig || !rig->IsActiveAndEnabled()) continue;
    const float weight = rig->weight;
    rig->GetGameObject().ForEachComponentInChildren<AimConstraint>([weight](AimConstraint& c) {
      // Weights multiply: a rig at 0.5 applies a constraint of 0.5 at 0.25.
      if (c.Enabled()) c.Apply(weight * c.weight);
    });
  }
}

void RigBuilder::OnEnabled() {
  if (Runtime* rt = GetGameObject().GetScene().GetRuntime()) AnimSystem::Of(*rt).Add(*this);
}

void RigBuilder::OnDisabled() {
  if (Runtime* rt = GetGameObject().GetScene().GetRuntime()) AnimSystem::Of(*rt).Remove(*this);
}

}  // namespace Engine
