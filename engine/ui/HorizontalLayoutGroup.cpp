#include "engine/ui/HorizontalLayoutGroup.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {
// 0, 0.5 or 1 along x and y (y measured downwards from the top) for an anchor.
float AlignX(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
float AlignYFromTop(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }
}  // namespace

void HorizontalLayoutGroup::Arrange() {
  auto* self = ComponentCast<RectTransform>(&GetTransform());
  if (!self) return;
  std::vector<RectTransform*> children;
  for (Transform* t : self->Children())
    if (auto* rt = ComponentCast<RectTransform>(t); rt && rt->GetGameObject().ActiveSelf()) children.push_back(rt);
  if (children.empty()) return;

  Vector2 size = self->Size();
  float innerW = size.x - paddingLeft - paddingRight;
  float innerH = size.y - paddingTop - paddingBottom;
  float gaps = spacing * static_cast<float>(children.size() - 1);

  std::vector<float> widths;
  float total = gaps;
  for (RectTransform* c : children) {
    float w = c->SizeDelta().x;
    if (childControlWidth && childForceExpandWidth) w = (innerW - gaps) / static_cast<float>(children.size());
    widths.push_back(w);
    total += w;
  }
  float x = paddingLeft + (innerW - total) * AlignX(childAlignment);
  if (childControlWidth && childForceExpandWidth) x = paddingLeft;

  for (size_t i = 0; i < children.size(); ++i) {
    RectTransform* c = children[i];
    float h = childControlHeight ? innerH : c->SizeDelta().y;
    float yTop = paddingTop + (innerH - h) * AlignYFromTop(childAlignment);
    c->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    c->SetSizeDelta({widths[i], h});
    Vector2 pivot = c->Pivot();
    c->SetAnchoredPosition({x + widths[i] * pivot.x, -(yTop + h * (1.0f - pivot.y))});
    x += widths[i] + spacing;
  }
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
