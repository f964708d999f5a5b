#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

bool Button::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetGameObject());
}

void Button::Press() {
  if (!IsInteractable()) return;
  // A call may destroy this button: the calls run over a copy of the list,
  // and raising stops once the button is going.
  Ref<Button> self(this);
  BoundCall::InvokeAll(onClick, "button \"" + Name() + "\"");
  if (self) OnClick.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) { Press(); }

void Button::VisitFields(FieldVisitor& v) {
  v.Field("interactable", interactable);
  v.Field("onClick", onClick);
}

}  // namespace Engine
