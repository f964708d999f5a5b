/*
 * Plays the delayed outcome of a hit, choosing between two branches by isTrueVisual. Destroy
 * starts the delay; KillPeople or DestroyObject then does the visible work in a single step. The
 * disguised branch ends by raising OnKillEnemy, which Enemy_Bonus turns into a payment, while the
 * innocent branch raises nothing and so pays nothing.
 */
#include "game/mechanics/bonus/EnemyVisualModule_Bonus.h"

#include <functional>

#include "engine/tween/Tweens.h"
#include "game/common/Extansions.h"

namespace Game::Bonus {
namespace {
// Owning the sequence by the component ties the pending action to it, which is what lets callers
// capture a raw `this`.
void PlayWithDelay(Engine::Component& owner, std::function<void()> action, float delay) {
  Engine::Tweens().NewSequence().OwnedBy(owner).Wait(delay).ThenCall(std::move(action));
}
}  // namespace

void EnemyVisualModule_Bonus::VisitFields(Engine::FieldVisitor& v) {
  v.Field("startedVisual", startedVisual);
  v.Field("hitVisualPS", hitVisualPS);
  v.Field("isTrueVisual", isTrueVisual);
  v.Field("trueVisual", trueVisual);
  v.Field("ragdoll", ragdoll);
  v.Field("animator", animator);
  v.Field("killPeopleDelay", killPeopleDelay);
  v.Field("moneyForKill", moneyForKill);
  v.Field("destroyedObjects", destroyedObjects);
  v.Field("destroyObjectDelay", destroyObjectDelay);
  v.Field("destroyTap", destroyTap);
  v.Field("killTap", killTap);
}

void EnemyVisualModule_Bonus::Destroy(Engine::Component& owner) {
  // The module lives inside its owner, so the owner's lifetime guards `this`.
  if (isTrueVisual)
    PlayWithDelay(owner, [this] { DestroyObject(); }, destroyObjectDelay);
  else
    PlayWithDelay(owner, [this] { KillPeople(); }, killPeopleDelay);
}

void EnemyVisualModule_Bonus::KillPeople() {
  killTap.Tap();
  SetTrueVisual();
  SetRagdoll();
  Extansions::SafePlay(hitVisualPS.Get());
  // Raised last, once the person is revealed and falling; with the default moneyForKill, listeners
  // receive 50.
  OnKillEnemy.Invoke(moneyForKill);
}

void EnemyVisualModule_Bonus::DestroyObject() {
  destroyTap.Tap();
  // Empty entries are skipped, so one missing mesh does not stop the others from shattering.
  for (const Engine::Ref<Game::FreakObjects::MeshDestroy>& mesh : destroyedObjects)
    if (Game::FreakObjects::MeshDestroy* breakable = mesh.Get()) breakable->DestroyMesh();
  Extansions::SafePlay(hitVisualPS.Get());
}

void EnemyVisualModule_Bonus::SetTrueVisual() {
  if (Engine::GameObject* look = startedVisual.Get()) look->SetActive(false);
  if (Engine::GameObject* person = trueVisual.Get()) person->SetActive(true);
}

void EnemyVisualModule_Bonus::SetRagdoll() {
  // The animator goes off first, since it would otherwise keep posing the bones that physics is
  // about to move. Clearing kinematic then hands each part to gravity and collisions.
  if (Engine::Animator* body = animator.Get()) body->SetEnabled(false);
  for (const Engine::Ref<Engine::Rigidbody>& part : ragdoll)
    if (Engine::Rigidbody* rb = part.Get()) rb->SetKinematic(false);
}

}  // namespace Game::Bonus
