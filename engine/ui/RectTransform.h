#pragma once
// RectTransform: the transform of an interface element. It is a Transform, so
// world positions, tweens and re-parenting work across interface and world
// objects; on top it lays the element out against its parent's rectangle.
//
// Units are canvas units (the canvas's reference resolution, 1080 x 1920 for
// a portrait canvas), y up, rectangles with (0, 0) at their bottom left.
//  - anchors (min, max, 0..1 of the parent's rectangle) mark where the
//    element hangs; equal anchors pin a point, apart they stretch;
//  - size = parent size (x) (anchorMax - anchorMin) + sizeDelta;
//  - pivot (0..1 of the element's own rectangle) is the point placed at the
//    anchored position and the centre of rotation and scale;
//  - anchoredPosition = pivot position relative to the anchor reference point
//    (the anchor rectangle point at the pivot's fractions). It is derived
//    from the local position, so moving the transform moves it too.
// When a parent's rectangle changes (its setters, the screen size, layout),
// its children keep their anchored positions: their local positions move.
#include <string>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace Engine {

class Canvas;

class RectTransform : public Transform {
 public:
  RectTransform() = default;

  // Creates an active object with a RectTransform under `parent` (a scene
  // root when null), keeping identity local values.
  static RectTransform& NewObject(std::string name, Transform* parent = nullptr);

  Vector2 AnchorMin() const { return anchorMin_; }
  Vector2 AnchorMax() const { return anchorMax_; }
  Vector2 Pivot() const { return pivot_; }
  Vector2 SizeDelta() const { return sizeDelta_; }
  // Setters keep the anchored position.
  void SetAnchorMin(Vector2 a);
  void SetAnchorMax(Vector2 a);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 p);
  void SetSizeDelta(Vector2 s);
  Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(Vector2 p);
  // Sets the size along both axes by changing sizeDelta (anchors kept).
  void SetSize(Vector2 size);

  // Size in canvas units; a parent that is not a RectTransform counts as
  // zero-sized, so a root element's size is its sizeDelta.
  Vector2 Size() const;
  // The element's rectangle in its own local space (pivot at the origin).
  Rect LocalRect() const;
  // World corners: bottom left, top left, top right, bottom right.
  void WorldCorners(Vector3 out[4]) const;
  // The rectangle in its root canvas's units, (0, 0) at the canvas's bottom
  // left. Without a canvas: world x/y.
  Rect CanvasRect() const;
  // The rectangle in screen pixels, (0, 0) at the bottom left (the bounding
  // box of the projected corners; a rotated element gets its bounding box).
  Rect ScreenRect() const;
  // The root canvas this element belongs to, or null.
  Canvas* RootCanvas() const;

  void VisitFields(FieldVisitor& v) override;

  // Layout pass: when the parent's rectangle moved the anchor reference since
  // the last pass, moves the local position so the anchored position stays.
  void KeepAnchoredPosition();

 private:
  Vector2 AnchorReference() const;  // in the parent's local space
  // The anchor reference is a function of the rectangles' own fields (of
  // every RectTransform) and of the hierarchy alone: while neither changed
  // since the last layout pass, that pass's reference still holds.
  void RectChanged() { ++rectVersion_; }
  bool ReferenceStillHolds() const;
  Vector2 KnownReference() const;
  void KeepChildrenAnchored();
  void Remember(Vector2 reference);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  Vector2 lastReference_;
  const Transform* lastParent_ = nullptr;
  bool referenceKnown_ = false;
  uint64_t rememberedRects_ = 0;      // rectVersion_ at Remember
  uint64_t rememberedHierarchy_ = 0;  // Transform::HierarchyVersion() at Remember
  static inline uint64_t rectVersion_ = 1;
};

}  // namespace Engine
