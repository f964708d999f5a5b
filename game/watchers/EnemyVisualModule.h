#pragma once
// EnemyVisualModule: how a watcher looks. Animator triggers for its moods and
// moves, the suspicion "?" and alarm "!" indicators over its head, the hit
// effect, and the two endings: a guard knocked out (ragdoll, stars, rig fade)
// or a dog catching the bone.
//
// Indicators come in one of two styles per watcher, chosen by which fields
// are set: clip style (susAnimation and alarmAnimation) or particle style
// (susPS and alarmPS). An indicator is shown and hidden by activating and
// deactivating its object, which plays its effect or clip on activation.
// Showing one hides the other of the same style.
//
// A plain record inside the watcher component. Its delayed effects run on
// tweens that hold only references, so they are harmless once the watcher
// is gone.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/RigBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/Rigidbody.h"
#include "game/haptics/TapticModule.h"

namespace Game::Watchers {

class EnemyVisualModule {
 public:
  // Authoring data.
  Engine::Ref<Engine::Animator> selfAnimator;
  std::vector<Engine::Ref<Engine::Rigidbody>> ragdoll;  // go limp on a knock-out
  Engine::Ref<Engine::RigBuilder> rigBuilder;           // its first layer fades out on a knock-out or catch
  Engine::Ref<Engine::ParticleEffect> susPS;            // suspicion, particle style
  Engine::Ref<Engine::ParticleEffect> alarmPS;          // alarm, particle style
  Engine::Ref<Engine::ParticleEffect> hitPS;            // played when the watcher hits the thief
  Engine::Ref<Engine::ClipPlayer> susAnimation;         // suspicion, clip style (optional)
  Engine::Ref<Engine::ClipPlayer> alarmAnimation;       // alarm, clip style (optional)
  Engine::Ref<Engine::GameObject> starsBaseObject;      // shown over a knocked-out guard
  float deathDelay = 1;                                 // seconds from the touch to the knock-out
  float jumpDelay = 1;                                  // seconds from the touch to the dog's catch
  float hitPSDelay = 0.6f;                              // seconds from the hit trigger to the hit effect
  float rigDisableDuration = 0.5f;                      // seconds of the rig weight fade
  TapticControl::Module::TapticModule deadGuardTap{TapticControl::TapticMode::Heavy};
  TapticControl::Module::TapticModule deadDogTap{TapticControl::TapticMode::Medium};

  void AngerAnimation();          // "anger"
  void WalkAnimation();           // "walk"
  void IdleAnimation();           // "idle"
  void WalkInCirclesAnimation();  // "walkInCircles"
  // "surprise"; shows the suspicion indicator, hides the alarm one.
  void SurptiseAnimation();
  // Shows the alarm indicator, hides the suspicion one (no trigger).
  void PlayAlarmPS();
  // Hides every indicator that is set.
  void StopAllPS();
  // "hit" now; the hit effect after hitPSDelay.
  void HitAnimation();
  // After deathDelay: heavy pulse, ragdoll handed to physics, animator off,
  // stars shown, rig faded out.
  void DeadAnimation();
  // After jumpDelay: medium pulse, "catch", rig faded out.
  void CatchAnimation();
  // Fades the first rig layer's weight to 0 over rigDisableDuration.
  void DisableRig();
  // The animator trigger, if there is an animator. `animationName` is what
  // the caller expects to follow; it does not change the effect.
  void SetTrigger(const std::string& trigger, const std::string& animationName = "");

  void VisitFields(Engine::FieldVisitor& v);
};

}  // namespace Game::Watchers
