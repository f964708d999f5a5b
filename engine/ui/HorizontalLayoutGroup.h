#pragma once
// HorizontalLayoutGroup: lines up the active RectTransform children of its
// object from left to right, in sibling order, inside its rectangle minus
// the padding, with `spacing` between them (canvas units).
//  - widths: each child's own width, or with childControlWidth the group
//    sets them (equal shares when childForceExpandWidth, else own widths);
//  - heights: with childControlHeight each child gets the inner height;
//  - the row and each child are placed by childAlignment (when the row is
//    narrower than the inner width, and vertically within the inner height).
// Children are driven through their anchors (top left) and anchored
// positions. Runs in the layout phase.
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace Engine {

class HorizontalLayoutGroup : public Component {
 public:
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;

  // Places the children now (the layout phase calls it every frame).
  void Arrange();

  // The interface system counts the live groups: without any, the layout
  // pass does not look for them.
  void OnEnabled() override;
  void OnDisabled() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace Engine
