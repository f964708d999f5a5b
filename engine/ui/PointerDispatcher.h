#pragma once
// PointerDispatcher: turns raw pointer samples into the events of
// PointerHandlers.h. Owned by the interface system, which feeds it the
// samples of each frame's input phase and a hit test.
#include <functional>
#include <vector>

#include "engine/core/PointerInput.h"
#include "engine/ui/PointerHandlers.h"

namespace Engine {

class GameObject;

class PointerDispatcher {
 public:
  using HitTest = std::function<GameObject*(Vector2 screen)>;

  // Pixels the pointer must move from the press before a drag starts.
  float dragThreshold = 10.0f;

  void Dispatch(const std::vector<PointerSample>& samples, const HitTest& hit);

  // What the pointers did in the last dispatch, for components that follow
  // the pointer directly (a hand cursor, drag controls).
  bool PressedThisFrame() const { return pressedThisFrame_; }
  bool ReleasedThisFrame() const { return releasedThisFrame_; }
  bool IsPressed() const;
  Vector2 LastPosition() const { return lastPosition_; }

  // The nearest object from `hit` up through its ancestors with an active,
  // enabled component implementing handler H; null when none. Defined for
  // the click, down and up handlers.
  template <class H>
  static GameObject* FindHandler(GameObject* hit);

 private:
  struct Pointer {
    int32_t id = 0;
    bool pressed = false;
    bool dragging = false;
    Vector2 pressPosition;
    Vector2 position;
    Ref<GameObject> pressHit;
    Ref<GameObject> downTarget;
    Ref<GameObject> upTarget;
    Ref<GameObject> clickTarget;
    Ref<GameObject> dragTarget;
  };

  Pointer& PointerFor(int32_t id);
  void Press(Pointer& p, Vector2 at, const HitTest& hit);
  void Move(Pointer& p, Vector2 at);
  void Release(Pointer& p, Vector2 at, const HitTest& hit);
  PointerEvent EventFor(const Pointer& p, Vector2 delta) const;

  std::vector<Pointer> pointers_;
  bool pressedThisFrame_ = false;
  bool releasedThisFrame_ = false;
  Vector2 lastPosition_;
};

}  // namespace Engine
