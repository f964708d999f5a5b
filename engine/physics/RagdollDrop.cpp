/*
 * Counts physics steps in two phases, first up to the release and then through unbroken rest, and
 * goes idle once the message is logged until it is enabled again.
 */
#include "engine/physics/RagdollDrop.h"

#include "engine/assets/FieldErrorSink.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Ragdoll.h"

namespace Engine {

void RagdollDrop::OnEnabled() {
  elapsed_ = resting_ = 0;
  released_ = logged_ = false;
}

void RagdollDrop::OnPhysicsStep() {
  Ragdoll* ragdoll = GetGameObject().GetComponent<Ragdoll>();
  if (!ragdoll || logged_) return;
  float dt = Time::FixedDeltaTime();
  elapsed_ += dt;
  if (!released_) {
    // Half a step of slack absorbs rounding in the sum: with dt 0.02 and releaseAfter 0.5, step 25
    // releases even if elapsed_ is slightly under 0.5.
    if (elapsed_ + 0.5f * dt < releaseAfter) return;
    ragdoll->SetSimulated(true);
    released_ = true;
    return;
  }
  // The poses read here are those of the last step.
  resting_ = ragdoll->IsAtRest() ? resting_ + dt : 0.0f;
  if (resting_ + 0.5f * dt >= restFor) {
    logged_ = true;
    Log::Info("ragdoll at rest");
  }
}

void RagdollDrop::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("releaseAfter", releaseAfter);
  v.Field("restFor", restFor);
  if (releaseAfter < 0) ReportFieldError(v, "releaseAfter", "cannot be negative (seconds)");
  if (restFor < 0) ReportFieldError(v, "restFor", "cannot be negative (seconds)");
}

}  // namespace Engine
