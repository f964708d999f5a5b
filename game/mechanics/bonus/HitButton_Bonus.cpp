#include "game/mechanics/bonus/HitButton_Bonus.h"

#include "game/common/Extansions.h"

namespace Game::Bonus {

void HitButton_Bonus::VisitFields(Engine::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("checkBoxAnimation", checkBoxAnimation);
}

void HitButton_Bonus::Button_Click() {
  if (!_isActive) return;
  Extansions::SafeAnimationPlay(checkBoxAnimation.Get());
  // Disarmed before the listeners run: a press they cause counts no more.
  _isActive = false;
  OnClick.Invoke();
}

}  // namespace Game::Bonus
