/*
 * A press saves the object's scale and the graphic's colour and shows both multiplied; pointer up
 * or disabling writes the saved values back, with pressed_ pairing each save with one restore.
 */
#include "engine/ui/PressedLook.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

namespace Engine {

Graphic* PressedLook::Target() const { return target ? target.Get() : GetGameObject().GetComponent<Graphic>(); }

void PressedLook::OnPointerDown(const PointerEvent&) {
  // A second press while held must not save again: from a rest scale of 1 it would store 0.94, and
  // the release would leave the object shrunken.
  if (pressed_) return;
  if (const Button* button = GetGameObject().GetComponent<Button>(); button && !button->IsInteractable()) return;
  pressed_ = true;
  Transform& t = GetTransform();
  restScale_ = t.LocalScale();
  t.SetLocalScale(restScale_ * pressedScale);
  if (Graphic* g = Target()) {
    restColor_ = g->GetColor();
    g->SetColor(restColor_ * pressedColor);
  }
}

void PressedLook::OnPointerUp(const PointerEvent&) { Release(); }

void PressedLook::OnDisabled() { Release(); }

void PressedLook::Release() {
  if (!pressed_) return;
  pressed_ = false;
  GetTransform().SetLocalScale(restScale_);
  if (Graphic* g = Target()) g->SetColor(restColor_);
}

void PressedLook::VisitFields(FieldVisitor& v) {
  v.Field("target", target);
  v.Field("pressedColor", pressedColor);
  v.Field("pressedScale", pressedScale);
}

}  // namespace Engine
