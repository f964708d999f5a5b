/*
 * Makes a bone in the hand and moves it with one tween sequence that changes its parent twice.
 * Each leg runs to local zero, so its target is whichever transform is the bone's parent at that
 * time, and the bone keeps following a dog that moves.
 */
#include "game/mechanics/disguise/CastModule.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tweens.h"
#include "game/common/DebugX.h"

namespace Game::Player::Module {

Engine::Transform* CastModule::SpawnBone() {
  Engine::Transform* hand = boneBase.Get();
  const Engine::Template* bone = bonePrefab.Get();
  if (!hand || !bone) {
    DebugX::ColorMessage("the thief has no hand or no bone to throw (CastModule.boneBase / bonePrefab)",
                         DebugX::ErrorColor);
    return nullptr;
  }
  Engine::GameObject* copy = bone->Instantiate(hand);
  if (!copy) return nullptr;
  Engine::Transform& t = copy->GetTransform();
  t.SetLocalPosition(Engine::Vector3::Zero());
  t.SetLocalRotation(Engine::Quaternion::Identity());
  return &t;
}

void CastModule::ThrowBone(Engine::Transform* baseBone, Engine::Transform* aim) {
  if (!baseBone || !aim) {
    DebugX::ColorMessage("a bone was thrown to a dog without its catch or aim point (Enemy.objectForCatch / objectAim)",
                         DebugX::ErrorColor);
    return;
  }
  Engine::Transform* bone = SpawnBone();
  if (!bone) return;
  // Done before the flight: the first leg ends at zero local rotation under aim, so the bone
  // arrives turned as the catch point was at the throw.
  aim->SetEulerAngles(baseBone->EulerAngles());

  using Engine::Ease;
  const Engine::Vector3 zero = Engine::Vector3::Zero();
  // A castDuration of 0.5 gives a settling leg of 0.05 seconds.
  const float settle = castDuration / 10;
  // The callbacks run after the delay and the flight, so they hold references and skip the parent
  // change if either object is gone by then.
  Engine::Ref<Engine::Transform> boneRef = bone, aimRef = aim, catchRef = baseBone;
  auto reparent = [boneRef](const Engine::Ref<Engine::Transform>& parent) {
    Engine::Transform* b = boneRef.Get();
    Engine::Transform* p = parent.Get();
    if (b && p) b->SetParent(p, true);
  };
  Engine::Tweens()
      .NewSequence()
      .OwnedBy(*bone)
      .Wait(castDelay)
      .ThenCall([reparent, aimRef] { reparent(aimRef); })
      .Then(Engine::LocalMoveTo(*bone, zero, castDuration).WithEase(Ease::OutQuad))
      .WithPrevious(Engine::LocalRotateTo(*bone, zero, castDuration).WithEase(Ease::OutQuad))
      .ThenCall([reparent, catchRef] { reparent(catchRef); })
      .Then(Engine::LocalMoveTo(*bone, zero, settle).WithEase(Ease::Linear))
      .WithPrevious(Engine::LocalRotateTo(*bone, zero, settle).WithEase(Ease::Linear));
}

}  // namespace Game::Player::Module
