/*
 * Keeps a checked flag in step with its animation clip. A click passes through ToogleChecked and
 * SetState before subscribers are told, while Init and SetState called directly stay silent.
 */
#include "game/mechanics/disguise/picker/TemplateButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/common/Extansions.h"

namespace Game::Disguise {

void TemplateButton::VisitFields(Engine::FieldVisitor& v) {
  v.Field("checkBoxAnimation", checkBoxAnimation);
  v.Field("icon", icon);
}

void TemplateButton::Init(const SpriteSettings& iconSettings) {
  OnChangeState.Clear();
  _isChecked = false;
  if (Engine::Image* image = icon.Get())
    image->sprite = iconSettings.sprite;
  else
    // Content fault: the button still works, it just shows no icon.
    Engine::Log::Error("picker button \"" + GetGameObject().Name() + "\": TemplateButton.icon is not set");
  // Plays the unchecked clip even if the button was not checked, so the look is reset along with
  // the flag.
  ChangeChecked(false);
}

void TemplateButton::Button_Click() {
  if (!_isActive) return;
  ToogleChecked();
  // Raised last, so a subscriber that reads IsChecked sees the new state.
  OnChangeState.Invoke(this);
}

void TemplateButton::SetState(bool isPressed) {
  _isChecked = isPressed;
  ChangeChecked(isPressed);
}

void TemplateButton::ToogleChecked() { SetState(!_isChecked); }

void TemplateButton::SetActive(bool isActive) { _isActive = isActive; }

void TemplateButton::ChangeChecked(bool isChecked) {
  Extansions::SafeAnimationPlay(checkBoxAnimation.Get(), isChecked ? kPressInClip : kPressOutClip);
}

}  // namespace Game::Disguise
