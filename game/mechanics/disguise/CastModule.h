#pragma once
// CastModule: throws a bone from the thief's hand to a dog. The bone is made
// in the hand (boneBase); after castDelay it flies onto the dog's aim point
// over castDuration, then settles into the catch point in a tenth of that
// and stays there until the level unloads.
#include "engine/assets/Template.h"
#include "engine/core/AssetRef.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace Game::Player::Module {

class CastModule {
 public:
  // Authoring data.
  Engine::Ref<Engine::Transform> boneBase;          // the hand
  Engine::AssetRef<Engine::Template> bonePrefab;    // the bone
  float castDuration = 0;                           // seconds of flight
  float castDelay = 0;                              // seconds before it leaves the hand

  // A new bone in the hand, at its origin; null (logged) without a hand or a bone.
  Engine::Transform* SpawnBone();
  // `baseBone`: the dog's catch point; `aim`: the point the bone flies to first.
  void ThrowBone(Engine::Transform* baseBone, Engine::Transform* aim);

  void VisitFields(Engine::FieldVisitor& v) {
    v.Field("boneBase", boneBase);
    v.Field("bonePrefab", bonePrefab);
    v.Field("castDuration", castDuration);
    v.Field("castDelay", castDelay);
  }
};

}  // namespace Game::Player::Module
