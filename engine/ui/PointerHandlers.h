#pragma once
// Pointer events and the handler interfaces a component implements to
// receive them. An event goes to the nearest object, from the hit object up
// through its ancestors, that has an active, enabled component implementing
// the handler; every such component of that object receives it.
//  - down: at the press; up: at the release, to the object that got the down;
//  - click: a press and a release that resolve to the same click handler,
//    unless a drag happened in between;
//  - begin-drag / drag / end-drag: once the pointer moves beyond the drag
//    threshold after a press whose hit has a drag handler; the drag object is
//    fixed at the press. The move that crosses the threshold sends begin-drag
//    and then drag.
// Positions are screen pixels, (0, 0) at the bottom left.
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace Engine {

class GameObject;

struct PointerEvent {
  Vector2 position;
  Vector2 delta;          // since the previous sample of this pointer
  Vector2 pressPosition;
  int32_t pointerId = 0;
  Ref<GameObject> pressHit;  // the element hit at the press
  bool dragging = false;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEvent& e) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEvent& e) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEvent& e) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEvent& e) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEvent& e) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEvent& e) = 0;
};

}  // namespace Engine
