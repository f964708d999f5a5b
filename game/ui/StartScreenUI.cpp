/*
 * Shows and closes the start screen and lets one press through per opening. _isInteractable is the
 * gate: Show shuts it, SetInteractable(true) opens it and HideButton shuts it again.
 */
#include "game/ui/StartScreenUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/common/Extansions.h"

namespace Game::UI::Screen {

void StartScreenUI::VisitFields(Engine::FieldVisitor& v) {
  v.Field("startAnimmation", startAnimmation);
  v.Field("hasStartAnimation", hasStartAnimation);
}

void StartScreenUI::Show() {
  SetInteractable(false);
  GetGameObject().SetActive(true);
  if (hasStartAnimation) Extansions::SafeAnimationPlay(startAnimmation.Get(), "StartStart");
}

void StartScreenUI::HideButton() {
  if (!_isInteractable) return;
  // Closed before the event goes out, so a subscriber that calls HideButton again gets no second
  // start.
  SetInteractable(false);
  OnStart.Invoke();
  Extansions::SafeAnimationPlay(startAnimmation.Get(), "StartEnd");
}

void StartScreenUI::HideScreen() { GetGameObject().SetActive(false); }

void StartScreenUI::SetInteractable(bool interactable) {
  _isInteractable = interactable;
  // Without a CanvasGroup the flag alone still guards HideButton.
  if (auto* group = GetGameObject().GetComponent<Engine::CanvasGroup>()) {
    group->SetBlocksRaycasts(interactable);
    group->SetInteractable(interactable);
  }
}

}  // namespace Game::UI::Screen
