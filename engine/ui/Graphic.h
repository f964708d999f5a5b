#pragma once
// Graphic: the base of drawn interface elements (Image, Text). It carries the
// colour and the raycast-target flag. Only active, enabled graphics with the
// flag on, not under a CanvasGroup that blocks raycasts off, are hit.
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Engine {

class RectTransform;

class Graphic : public Component {
 public:
  Color GetColor() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  float Alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }

  // The colour as drawn: alpha multiplied by every enclosing CanvasGroup.
  Color DrawnColor() const;
  // The element's RectTransform; null when the object has a plain Transform.
  RectTransform* GetRectTransform() const;
  // Active, enabled, raycast target, not blocked by a group.
  bool IsHitTestable() const;

  void VisitFields(FieldVisitor& v) override;

 private:
  Color color_ = Color::White();
  bool raycastTarget_ = true;
};

}  // namespace Engine
