/*
 * Passes a click to code subscribers first, then to the authored calls.
 */
#include "game/ui/TapArea.h"

void TapArea::OnPointerClick(const Engine::PointerEvent&) {
  OnTap.Invoke();
  Engine::BoundCall::InvokeAll(onTapActions);
}
