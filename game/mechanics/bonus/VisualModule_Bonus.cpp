/*
 * Sends named triggers to the animator, with _isWalk holding the last walk or idle request so that
 * a repeat is dropped.
 */
#include "game/mechanics/bonus/VisualModule_Bonus.h"

#include "game/common/DebugX.h"

namespace Game::Bonus {

void VisualModule_Bonus::WalkAnimation() {
  if (_isWalk) return;
  Trigger("walk");
  // Set even if no animator was found, so repeated moves do not repeat the error message.
  _isWalk = true;
}

void VisualModule_Bonus::IdleAnimation() {
  if (!_isWalk) return;
  Trigger("idle");
  _isWalk = false;
}

// Leaves _isWalk alone: a later WalkAnimation sends its trigger only if IdleAnimation came in
// between.
void VisualModule_Bonus::HitAnimation() { Trigger("hit"); }

void VisualModule_Bonus::DanceAnimation() { Trigger("dance"); }

void VisualModule_Bonus::Trigger(const char* name) {
  Engine::Animator* animator = selfAnimator.Get();
  if (!animator) {
    // The thief plays on without its animations rather than stopping the game.
    DebugX::ColorMessage(std::string("the bonus thief has no animator (VisualModule_Bonus.selfAnimator) for \"") + name +
                             "\"",
                         DebugX::ErrorColor);
    return;
  }
  animator->SetTrigger(name);
}

}  // namespace Game::Bonus
