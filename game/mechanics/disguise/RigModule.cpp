/*
 * LookAt and ResetLookAt differ only in the parent they pass to SlideUnder, which stops the
 * running slide, reparents aim and starts a new slide to local zero. Clear goes to the same rest
 * place without a tween.
 */
#include "game/mechanics/disguise/RigModule.h"

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tweens.h"
#include "game/common/DebugX.h"

namespace Game::Player::Module {

void RigModule::LookAt(Engine::Transform* target) { SlideUnder(target); }

void RigModule::ResetLookAt() { SlideUnder(baseAim.Get()); }

void RigModule::Clear() {
  Engine::Transform* target = aim.Get();
  Engine::Transform* rest = baseAim.Get();
  if (!target || !rest) return;
  Engine::Tweens().KillTarget(*target);
  target->SetParent(rest, false);
  target->SetLocalPosition(Engine::Vector3::Zero());
}

void RigModule::SlideUnder(Engine::Transform* parent) {
  Engine::Transform* target = aim.Get();
  if (!target || !parent) {
    DebugX::ColorMessage("the thief's look-at has no target or no place to go (RigModule.aim / baseAim)",
                         DebugX::ErrorColor);
    return;
  }
  // A slide still running would keep writing local positions meant for the old parent.
  Engine::Tweens().KillTarget(*target);
  // Keeping the world position turns the remaining offset into the local position to slide away,
  // so nothing jumps: 5 units at speed 10 take half a second.
  target->SetParent(parent, true);
  // Written as a negation so that NaN also lands here.
  if (!(lookAtSpeed > 0)) {  // no speed to slide at: there at once
    target->SetLocalPosition(Engine::Vector3::Zero());
    return;
  }
  Engine::LocalMoveTo(*target, Engine::Vector3::Zero(), lookAtSpeed).BySpeed().WithEase(Engine::Ease::Linear);
}

}  // namespace Game::Player::Module
