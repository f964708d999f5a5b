#pragma once
// PressedLook: the pressed state of a button. While a pointer is held down
// on its object, its graphic is tinted by pressedColor (multiplied) and the
// object is scaled by pressedScale; the release, or the component going
// away, puts both back. It works beside any click target (Button or a game's
// own) and shows nothing while a Button on the same object is not
// interactable.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace Engine {

class PressedLook : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  Ref<Graphic> target;  // null: the first graphic on this object
  Color pressedColor{0.82f, 0.82f, 0.82f, 1.0f};
  float pressedScale = 0.94f;

  bool IsPressed() const { return pressed_; }

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnDisabled() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  Graphic* Target() const;
  void Release();

  bool pressed_ = false;
  Color restColor_;
  Vector3 restScale_;
};

}  // namespace Engine
