/*
 * Keeps the checked flag, the mark and the clip in step. Init, SetState and a tap each store the
 * flag and then pass it to ChangeChecked, the one place that touches the visuals.
 */
#include "game/ui/Orlix_CheckBox.h"

#include "game/common/Extansions.h"

namespace Game::UI::UIElements::Buttons {

void Orlix_CheckBox::VisitFields(Engine::FieldVisitor& v) {
  v.Field("checkBoxAnimation", checkBoxAnimation);
  v.Field("checkMark", checkMark);
  v.Field("selectAnimation", selectAnimation);
  v.Field("deselectAnimation", deselectAnimation);
}

void Orlix_CheckBox::Init(bool isChecked) {
  ChangeState.Clear();
  _isChecked = isChecked;
  ChangeChecked(isChecked);
}

void Orlix_CheckBox::SetState(bool isPressed) {
  _isChecked = isPressed;
  ChangeChecked(isPressed);
}

void Orlix_CheckBox::OnPointerClick(const Engine::PointerEvent&) {
  ToogleChecked();
  ChangeState.Invoke(this);
}

void Orlix_CheckBox::ToogleChecked() {
  _isChecked = !_isChecked;
  ChangeChecked(_isChecked);
}

void Orlix_CheckBox::ChangeChecked(bool isChecked) {
  // Runs even when the state is unchanged, so SetState(true) on a checked box asks for the select
  // clip again.
  Extansions::SafeAnimationPlay(checkBoxAnimation.Get(), isChecked ? selectAnimation : deselectAnimation);
  if (Engine::GameObject* mark = checkMark.Get()) mark->SetActive(isChecked);
}

}  // namespace Game::UI::UIElements::Buttons
