/*
 * Combines an element's own colour and raycast flag with the CanvasGroups around it, asked again
 * at each call.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

Color Graphic::DrawnColor() const {
  // Scales a copy, so group alpha never accumulates in color_ from frame to frame.
  Color c = color_;
  c.a *= CanvasGroup::EffectiveAlpha(GetGameObject());
  return c;
}

RectTransform* Graphic::GetRectTransform() const { return ComponentCast<RectTransform>(&GetTransform()); }

bool Graphic::IsHitTestable() const {
  return raycastTarget_ && IsActiveAndEnabled() && GetRectTransform() && CanvasGroup::AllowsRaycasts(GetGameObject());
}

void Graphic::VisitFields(FieldVisitor& v) {
  v.Field("color", color_);
  v.Field("raycastTarget", raycastTarget_);
}

}  // namespace Engine
