#pragma once
// EnemyVisualModule_Bonus: what a bonus target shows once it is hit.
//   an innocent object (isTrueVisual)  destroyObjectDelay after the hit: a
//       Warning pulse, every breakable mesh shatters, the hit effect plays
//   a disguised person                 killPeopleDelay after the hit: a Heavy
//       pulse, the disguise gives way to the person, whose animator stops and
//       whose ragdoll falls, the hit effect plays and OnKillEnemy carries the
//       coins the hit earns
// The delays are tweens owned by the target: they die with it.
#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/Rigidbody.h"
#include "game/mechanics/bonus/destroy/MeshDestroy.h"
#include "game/haptics/TapticModule.h"

namespace Game::Bonus {

class EnemyVisualModule_Bonus {
 public:
  // Authoring data.
  Engine::Ref<Engine::GameObject> startedVisual;       // the look before the hit
  Engine::Ref<Engine::ParticleEffect> hitVisualPS;     // optional hit effect
  bool isTrueVisual = true;                            // true: an innocent object; false: a disguised person
  Engine::Ref<Engine::GameObject> trueVisual;          // the person a right hit reveals
  std::vector<Engine::Ref<Engine::Rigidbody>> ragdoll;  // the person's body parts
  Engine::Ref<Engine::Animator> animator;              // the person's animator, off for the ragdoll
  float killPeopleDelay = 1;                           // seconds from the hit to the reveal
  int32_t moneyForKill = 50;                           // coins a right hit earns
  std::vector<Engine::Ref<Game::FreakObjects::MeshDestroy>> destroyedObjects;  // an object's breakable meshes
  float destroyObjectDelay = 1;                        // seconds from the hit to the smashing
  TapticControl::Module::TapticModule destroyTap{TapticControl::TapticMode::Warning};
  TapticControl::Module::TapticModule killTap{TapticControl::TapticMode::Heavy};

  Engine::Event<int> OnKillEnemy;  // a disguised person is down: the coins it pays

  // `owner` is the target holding this module: the delay dies with it.
  void Destroy(Engine::Component& owner);
  void KillPeople();
  void DestroyObject();
  void SetTrueVisual();
  void SetRagdoll();

  void VisitFields(Engine::FieldVisitor& v);
};

}  // namespace Game::Bonus
