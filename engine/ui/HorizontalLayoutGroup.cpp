#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Engine {
namespace {
// 0, 0.5 or 1 along x and y (y measured downwards from the top) for an anchor.
float AlignX(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
float AlignYFromTop(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }
}  // namespace

// Runs every frame, so it walks the children twice instead of collecting them.
void HorizontalLayoutGroup::Arrange() {
  auto* self = ComponentCast<RectTransform>(&GetTransform());
  if (!self) return;
  auto laidOut = [](Transform* t) -> RectTransform* {
    auto* rt = ComponentCast<RectTransform>(t);
    return rt && rt->GetGameObject().ActiveSelf() ? rt : nullptr;
  };
  size_t count = 0;
  for (Transform* t : self->Children()) count += laidOut(t) != nullptr;
  if (count == 0) return;

  Vector2 size = self->Size();
  float innerW = size.x - paddingLeft - paddingRight;
  float innerH = size.y - paddingTop - paddingBottom;
  float gaps = spacing * static_cast<float>(count - 1);
  const bool expand = childControlWidth && childForceExpandWidth;
  // A child's width is its own, or an equal share; placing one child never
  // changes another's, so both passes read the same widths.
  auto widthOf = [&](const RectTransform& c) { return expand ? (innerW - gaps) / static_cast<float>(count) : c.SizeDelta().x; };

  float total = gaps;
  for (Transform* t : self->Children())
    if (RectTransform* c = laidOut(t)) total += widthOf(*c);
  float x = paddingLeft + (innerW - total) * AlignX(childAlignment);
  if (expand) x = paddingLeft;

  for (Transform* t : self->Children()) {
    RectTransform* c = laidOut(t);
    if (!c) continue;
    float w = widthOf(*c);
    float h = childControlHeight ? innerH : c->SizeDelta().y;
    float yTop = paddingTop + (innerH - h) * AlignYFromTop(childAlignment);
    c->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    c->SetSizeDelta({w, h});
    Vector2 pivot = c->Pivot();
    c->SetAnchoredPosition({x + w * pivot.x, -(yTop + h * (1.0f - pivot.y))});
    x += w + spacing;
  }
}

// The system is taken without installing it: the first canvas does that.
void HorizontalLayoutGroup::OnEnabled() {
  if (Runtime* rt = GetGameObject().GetScene().GetRuntime()) rt->Get<UiSystem>().LayoutGroupEnabled();
}

void HorizontalLayoutGroup::OnDisabled() {
  if (Runtime* rt = GetGameObject().GetScene().GetRuntime()) rt->Get<UiSystem>().LayoutGroupDisabled();
}

void HorizontalLayoutGroup::VisitFields(FieldVisitor& v) {
  v.Field("paddingLeft", paddingLeft);
  v.Field("paddingRight", paddingRight);
  v.Field("paddingTop", paddingTop);
  v.Field("paddingBottom", paddingBottom);
  v.Field("spacing", spacing);
  v.Field("childAlignment", childAlignment);
  v.Field("childControlWidth", childControlWidth);
  v.Field("childControlHeight", childControlHeight);
  v.Field("childForceExpandWidth", childForceExpandWidth);
}

}  // namespace Engine
