#include "game/ui/StartScreenUI.h"

#include "engine/core/GameObject.h"
#include "game/common/Extansions.h"

namespace Game::UI::Screen {

void StartScreenUI::VisitFields(Engine::FieldVisitor& v) {
  v.Field("startAnimmation", startAnimmation);
  v.Field("hasStartAnimation", hasStartAnimation);
}

void StartScreenUI::Show() {
  GetGameObject().SetActive(true);
  if (hasStartAnimation) Extansions::SafeAnimationPlay(startAnimmation.Get(), "StartStart");
}

void StartScreenUI::HideButton() {
  OnStart.Invoke();
  Extansions::SafeAnimationPlay(startAnimmation.Get(), "StartEnd");
}

void StartScreenUI::HideScreen() { GetGameObject().SetActive(false); }

}  // namespace Game::UI::Screen
