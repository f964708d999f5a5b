#pragma once
// Button: a click target. A click while the button is interactable (and no
// enclosing CanvasGroup turns interaction off) runs the authored click list
// in order, then raises OnClick. The button needs a hit-testable graphic on
// its object or a child (a click on a child image reaches the button).
#include <vector>

#include "engine/assets/BoundCall.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"

namespace Engine {

class Button : public Component, public IPointerClickHandler {
 public:
  bool interactable = true;
  // Authoring-bound calls, run on every click.
  std::vector<BoundCall> onClick;
  // Code subscribers, raised after the authored calls.
  Event<> OnClick;

  bool IsInteractable() const;
  // What a click does; callable directly (automation, keyboard).
  void Press();

  void OnPointerClick(const PointerEvent& e) override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace Engine
