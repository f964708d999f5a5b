/*
 * Swaps the thief's visible form and drives its animator, skin and ragdoll. _currentVisual records
 * the form on show, and VisualSetActive hides that one before it shows the next. InitStageVisuals
 * has to run before a disguise can be chosen: it fills the list that the stage handler's
 * OnSelectVisual event then indexes through SetPlayerVisual. DeathAnimation schedules a delayed
 * SetRagdoll, which Clear cancels before it restores the body and destroys the copies.
 */
#include "game/mechanics/disguise/VisualModule.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/common/DebugX.h"
#include "game/common/Extansions.h"

namespace Game::Player {

using Game::Disguise::StageObject;

void VisualModule::VisitFields(Engine::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("baseHumanVisual", baseHumanVisual);
  v.Field("stageVisualsParent", stageVisualsParent);
  v.Field("particlesOnChangeVisualState", particlesOnChangeVisualState);
  v.Field("selfAnimator", selfAnimator);
  v.Field("starsBaseObject", starsBaseObject);
  v.Field("ragdoll", ragdoll);
  v.Field("deathDelay", deathDelay);
  v.Field("manVisualObjects", manVisualObjects);
  v.Field("womanVisualObjects", womanVisualObjects);
}

void VisualModule::OnCreated() {
  isMaleDataHandler = std::make_unique<Orlix::GameData::PPSave::BoolPlayerPrefsHandler>(kIsMaleSkinKey, true);
  SetSkin(isMaleDataHandler->Value());
  SetBoneColliders(false);
}

// Until this runs, _currentVisual does not name the body, so a disguise shown earlier would not
// hide it.
void VisualModule::OnFirstFrame() { _currentVisual = baseHumanVisual; }

void VisualModule::SetSkin(bool isMale) {
  // The unused set goes off first, so a part listed in both sets ends up active.
  SetActivePart(isMale ? womanVisualObjects : manVisualObjects, false);
  SetActivePart(isMale ? manVisualObjects : womanVisualObjects, true);
}

void VisualModule::SetActivePart(const std::vector<Engine::Ref<Engine::GameObject>>& peopleParts, bool isActive) {
  for (const Engine::Ref<Engine::GameObject>& part : peopleParts)
    if (Engine::GameObject* go = part.Get()) go->SetActive(isActive);
}

void VisualModule::InitStageVisuals(Game::Disguise::StageHandler& stageHandler) {
  Engine::Transform* parent = stageVisualsParent.Get();
  if (!parent)
    DebugX::ColorMessage(GetGameObject().Name() + " has no disguise parent (VisualModule.stageVisualsParent): "
                         "disguises are made at the scene root", DebugX::ErrorColor);
  _currentStageObjects.clear();
  for (const StageObject& disguise : stageHandler.StageObjects()) {
    const Engine::Template* form = disguise.TransformationObject();
    Engine::GameObject* copy = form ? form->Instantiate(parent) : nullptr;
    if (!form)
      DebugX::ColorMessage(GetGameObject().Name() + " got a disguise without an object: it shows nothing",
                           DebugX::ErrorColor);
    // A disguise without an object still takes a slot, so indexes keep matching the stage's
    // options: if option 1 of three is empty, index 2 still finds the third.
    _currentStageObjects.emplace_back(copy, disguise.TransformationChangedStatus());
  }
  for (const StageObject& copy : _currentStageObjects)
    if (Engine::GameObject* go = copy.TransformationInstance()) go->SetActive(false);
  // The current list is rebuilt at each stage while this one grows, so Clear also reaches copies
  // from earlier stages, and a form still worn from the last stage stays intact.
  _allStageObjects.insert(_allStageObjects.end(), _currentStageObjects.begin(), _currentStageObjects.end());
  stageHandler.OnSelectVisual.Subscribe(this, &VisualModule::SetPlayerVisual);
}

// Handles the picker's choice. With three disguises, 0 to 2 show a copy, -1 shows the body and
// triggers its walk, and 3 or -2 is only logged.
void VisualModule::SetPlayerVisual(int32_t visualIndex) {
  if (visualIndex == -1) {
    VisualSetActive(baseHumanVisual, false);
    WalkAnimation();
  } else if (visualIndex >= 0 && static_cast<size_t>(visualIndex) < _currentStageObjects.size()) {
    VisualSetActive(_currentStageObjects[static_cast<size_t>(visualIndex)], true);
  } else {
    DebugX::ColorMessage(GetGameObject().Name() + " has no disguise " + std::to_string(visualIndex) + " at this stage",
                         DebugX::ErrorColor);
    // A bad index keeps the current form, raises no event and plays no particles.
    return;
  }
  // Read after the swap, so the status is the new form's. A disguise without an object is reported
  // too, although nothing is visible.
  OnChangeVisualState.Invoke(_currentVisual.TransformationChangedStatus(), visualIndex == -1);
  Extansions::SafePlay(particlesOnChangeVisualState.Get());
}

void VisualModule::VisualSetActive(const StageObject& visual, bool snapToStartPosition) {
  if (Engine::GameObject* shown = _currentVisual.TransformationInstance()) shown->SetActive(false);
  // Assigned before the null check below, so a form without an object still becomes current and
  // supplies its status.
  _currentVisual = visual;
  Engine::GameObject* next = _currentVisual.TransformationInstance();
  if (!next) return;
  if (snapToStartPosition)
    if (Engine::Transform* parent = stageVisualsParent.Get()) next->GetTransform().SetPosition(parent->Position());
  next->SetActive(true);
}

void VisualModule::Trigger(const char* name) { Extansions::SafeAnimatorTrigger(selfAnimator.Get(), name); }
void VisualModule::WalkAnimation() { Trigger("walk"); }
void VisualModule::IdleAnimation() { Trigger("idle"); }
void VisualModule::HitAnimation() { Trigger("hit"); }
void VisualModule::ThrowAnimation() { Trigger("throw"); }
void VisualModule::DanceAnimation() { Trigger("dance"); }

// Goes straight to VisualSetActive, so the body returns without an OnChangeVisualState event,
// particles or a walk trigger.
void VisualModule::HandUpAnimation() { VisualSetActive(baseHumanVisual, false); }

void VisualModule::DeathAnimation() {
  VisualSetActive(baseHumanVisual, false);
  if (Engine::GameObject* stars = starsBaseObject.Get()) stars->SetActive(true);
  // The delayed call finds the module through this Ref and does nothing if Get returns null by
  // then.
  Engine::Ref<VisualModule> self = this;
  _ragdollDelay = Engine::Tweens().NewSequence().OwnedBy(*this).Wait(deathDelay).ThenCall([self] {
    if (VisualModule* visual = self.Get()) visual->SetRagdoll(true);
  });
}

// The animator is switched opposite to the bodies, so either physics or animation drives the
// limbs, not both. Passing false undoes every change that true makes.
void VisualModule::SetRagdoll(bool isRagdoll) {
  SetBoneColliders(isRagdoll);
  for (const Engine::Ref<Engine::Rigidbody>& bone : ragdoll)
    if (Engine::Rigidbody* body = bone.Get()) body->SetKinematic(!isRagdoll);
  if (Engine::Animator* animator = selfAnimator.Get()) animator->SetEnabled(!isRagdoll);
}

// The limbs' colliders only matter once the body falls: while the thief walks
// they stand inside its own volume and every stage's, and the physics would
// test those pairs every step for nothing.
void VisualModule::SetBoneColliders(bool enabled) {
  for (const Engine::Ref<Engine::Rigidbody>& bone : ragdoll)
    if (Engine::Rigidbody* body = bone.Get())
      for (Engine::Collider* collider : body->GetGameObject().GetComponents<Engine::Collider>()) collider->SetEnabled(enabled);
}

void VisualModule::Clear() {
  // A death just before the unload must not drop the next level's thief.
  Extansions::SafeKill(_ragdollDelay);
  // Makes the body current before the copies are destroyed, so _currentVisual is not left naming a
  // destroyed disguise.
  VisualSetActive(baseHumanVisual, false);
  if (Engine::GameObject* stars = starsBaseObject.Get()) stars->SetActive(false);
  for (const StageObject& copy : _allStageObjects)
    if (Engine::GameObject* go = copy.TransformationInstance()) Engine::Destroy(go);
  _currentStageObjects = {};
  _allStageObjects = {};
  SetRagdoll(false);
}

}  // namespace Game::Player
