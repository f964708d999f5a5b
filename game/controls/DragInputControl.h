#pragma once
// DragInputControl: turns drags on an interface area into a start event, a
// signed horizontal delta per drag step and an end event. It needs a
// hit-testable graphic on its object (a transparent image will do).
//   - begin-drag: OnStartDragHandler, then the pointer position is stored;
//   - each drag step: OnDragHandler(Sencity x (x now - x at the previous
//     step)), in screen pixels, then the position is stored (the step that
//     crosses the drag threshold follows begin-drag at once and reads 0);
//   - end-drag: OnEndDragHandler.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/ui/PointerHandlers.h"

namespace Game::UI::Control {

class DragInputControl : public Engine::Component,
                         public Engine::IBeginDragHandler,
                         public Engine::IDragHandler,
                         public Engine::IEndDragHandler {
 public:
  float Sencity = 1;  // multiplier of the horizontal delta

  Engine::Event<> OnStartDragHandler;
  Engine::Event<float> OnDragHandler;
  Engine::Event<> OnEndDragHandler;

  void OnBeginDrag(const Engine::PointerEvent& e) override;
  void OnDrag(const Engine::PointerEvent& e) override;
  void OnEndDrag(const Engine::PointerEvent& e) override;

  // Sets its own scene object active or inactive.
  void SetActive(bool isActive);

  Engine::Vector3 LastPoint() const { return lastPoint; }

  void VisitFields(Engine::FieldVisitor& v) override { v.Field("Sencity", Sencity); }

 private:
  Engine::Vector3 lastPoint;  // pointer position of the previous step (z = 0)
};

}  // namespace Game::UI::Control
