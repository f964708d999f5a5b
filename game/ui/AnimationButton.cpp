/*
 * Reacts to taps on a button: while it is active, a tap runs the bound actions and then starts the
 * press clip.
 */
#include "game/ui/AnimationButton.h"

#include "game/common/Extansions.h"

namespace Game::UI::UIElements::Buttons {

void AnimationButton::VisitFields(Engine::FieldVisitor& v) {
  v.Field("clickAnimation", clickAnimation);
  v.Field("clickAnimationName", clickAnimationName);
  v.Field("onClickActions", onClickActions);
}

void AnimationButton::SetButtonActive(bool isActive) {
  // Once false is stored, no later call passes this test, which makes switching off final.
  if (_isActive) _isActive = isActive;
}

void AnimationButton::OnPointerClick(const Engine::PointerEvent&) {
  if (!_isActive) return;
  // The active flag is not tested again afterwards, so an action that switches the button off
  // still gets its press clip.
  Engine::BoundCall::InvokeAll(onClickActions);
  Extansions::SafeAnimationPlay(clickAnimation.Get(), clickAnimationName);
}

}  // namespace Game::UI::UIElements::Buttons
