#include "game/watchers/EnemyVisualModule.h"

#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/common/DebugX.h"
#include "game/common/Extansions.h"

namespace Game::Watchers {
namespace {

using Engine::Ref;

void SetObjectActive(Engine::Component* component, bool active) {
  if (component) component->GetGameObject().SetActive(active);
}

// Shows `shown` and hides `hidden`, two indicators of one style. A style with
// only one of its pair set is a template fault: the one that is there still
// switches.
void SwitchIndicators(Engine::Component* shown, Engine::Component* hidden, const char* what) {
  if (!hidden) DebugX::ColorMessage(std::string("watcher indicators: the ") + what + " to hide is not set", DebugX::ErrorColor);
  SetObjectActive(shown, true);
  SetObjectActive(hidden, false);
}

// The fade of the first rig layer; only references, so it outlives nothing.
void FadeRig(const Ref<Engine::RigBuilder>& builder, float duration) {
  Engine::RigBuilder* rigBuilder = builder.Get();
  if (!rigBuilder || rigBuilder->layers.empty() || !rigBuilder->layers.front().rig) {
    DebugX::ColorMessage("watcher has no rig layer to fade out", DebugX::ErrorColor);
    return;
  }
  Ref<Engine::Rig> rig = rigBuilder->layers.front().rig;
  Engine::Tweens()
      .Float([rig] { return rig ? rig->weight : 0.0f; }, [rig](float w) { if (rig) rig->weight = w; }, 0.0f, duration)
      .BoundTo(*rig.Get());
}

// An interval, then `fn`; bound to the animator when there is one, so the
// effect dies with the watcher.
void After(float seconds, const Ref<Engine::Animator>& owner, std::function<void()> fn) {
  Engine::Sequence sequence = Engine::Tweens().NewSequence().Wait(seconds).ThenCall(std::move(fn));
  if (Engine::Animator* animator = owner.Get()) sequence.OwnedBy(*animator);
}

}  // namespace

void EnemyVisualModule::VisitFields(Engine::FieldVisitor& v) {
  v.Field("selfAnimator", selfAnimator);
  v.Field("ragdoll", ragdoll);
  v.Field("rigBuilder", rigBuilder);
  v.Field("susPS", susPS);
  v.Field("alarmPS", alarmPS);
  v.Field("hitPS", hitPS);
  v.Field("susAnimation", susAnimation);
  v.Field("alarmAnimation", alarmAnimation);
  v.Field("starsBaseObject", starsBaseObject);
  v.Field("deathDelay", deathDelay);
  v.Field("jumpDelay", jumpDelay);
  v.Field("hitPSDelay", hitPSDelay);
  v.Field("rigDisableDuration", rigDisableDuration);
  v.Field("deadGuardTap", deadGuardTap);
  v.Field("deadDogTap", deadDogTap);
}

void EnemyVisualModule::SetTrigger(const std::string& trigger, const std::string& animationName) {
  (void)animationName;
  Extansions::SafeAnimatorTrigger(selfAnimator.Get(), trigger);
}

void EnemyVisualModule::AngerAnimation() { SetTrigger("anger"); }
void EnemyVisualModule::WalkAnimation() { SetTrigger("walk"); }
void EnemyVisualModule::IdleAnimation() { SetTrigger("idle"); }
void EnemyVisualModule::WalkInCirclesAnimation() { SetTrigger("walkInCircles"); }

void EnemyVisualModule::SurptiseAnimation() {
  SetTrigger("surprise");
  if (susAnimation)
    SwitchIndicators(susAnimation.Get(), alarmAnimation.Get(), "alarm clip indicator");
  else
    SwitchIndicators(susPS.Get(), alarmPS.Get(), "alarm particle indicator");
}

void EnemyVisualModule::PlayAlarmPS() {
  if (alarmAnimation)
    SwitchIndicators(alarmAnimation.Get(), susAnimation.Get(), "suspicion clip indicator");
  else
    SwitchIndicators(alarmPS.Get(), susPS.Get(), "suspicion particle indicator");
}

void EnemyVisualModule::StopAllPS() {
  SetObjectActive(alarmPS.Get(), false);
  SetObjectActive(susPS.Get(), false);
  SetObjectActive(susAnimation.Get(), false);
  SetObjectActive(alarmAnimation.Get(), false);
}

void EnemyVisualModule::HitAnimation() {
  Ref<Engine::ParticleEffect> effect = hitPS;
  After(hitPSDelay, selfAnimator, [effect] { Extansions::SafePlay(effect.Get()); });
  SetTrigger("hit", "idle");
}

void EnemyVisualModule::DeadAnimation() {
  After(deathDelay, selfAnimator,
        [tap = deadGuardTap, bodies = ragdoll, animator = selfAnimator, stars = starsBaseObject, rig = rigBuilder,
         duration = rigDisableDuration] {
          tap.Tap();
          // The limbs' colliders may ship switched off: standing inside the watcher's own volumes and
          // its stage's, they would cost a collision test each a frame until the knock-out.
          for (const Ref<Engine::Rigidbody>& body : bodies) {
            if (!body) continue;
            for (Engine::Collider* collider : body->GetGameObject().GetComponents<Engine::Collider>())
              collider->SetEnabled(true);
            body->SetKinematic(false);
          }
          if (animator) animator->SetEnabled(false);
          if (stars) stars->SetActive(true);
          FadeRig(rig, duration);
        });
}

void EnemyVisualModule::CatchAnimation() {
  After(jumpDelay, selfAnimator, [tap = deadDogTap, animator = selfAnimator, rig = rigBuilder, duration = rigDisableDuration] {
    tap.Tap();
    Extansions::SafeAnimatorTrigger(animator.Get(), "catch");
    FadeRig(rig, duration);
  });
}

void EnemyVisualModule::DisableRig() { FadeRig(rigBuilder, rigDisableDuration); }

}  // namespace Game::Watchers
