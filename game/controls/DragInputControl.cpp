/*
 * Converts pointer drag callbacks into events, keeping the last pointer position between calls so
 * that each step reports only its own movement.
 */
#include "game/controls/DragInputControl.h"

#include "engine/core/GameObject.h"

namespace Game::UI::Control {

void DragInputControl::OnBeginDrag(const Engine::PointerEvent& e) {
  OnStartDragHandler.Invoke();
  lastPoint = Engine::Vector3(e.position.x, e.position.y, 0);
}

void DragInputControl::OnDrag(const Engine::PointerEvent& e) {
  // Moving from x 120 to 100 with Sencity 1 sends -20; a purely vertical step sends 0.
  OnDragHandler.Invoke(Sencity * (e.position.x - lastPoint.x));
  lastPoint = Engine::Vector3(e.position.x, e.position.y, 0);
}

void DragInputControl::OnEndDrag(const Engine::PointerEvent&) { OnEndDragHandler.Invoke(); }

void DragInputControl::SetActive(bool isActive) { GetGameObject().SetActive(isActive); }

}  // namespace Game::UI::Control
