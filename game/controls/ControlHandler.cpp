/*
 * Passes the three drag events of one input on through the handler's own events, so listeners
 * depend on the handler and not on the input.
 */
#include "game/controls/ControlHandler.h"

#include "game/controls/DragInputControl.h"

namespace Game::Player::Module {

ControlHandler::ControlHandler(UI::Control::DragInputControl& input) : input_(&input) {
  // The input is the lifetime key: once it is destroyed its events are gone too.
  input.OnStartDragHandler.Subscribe(this, &ControlHandler::BeginControl, &input);
  input.OnDragHandler.Subscribe(this, &ControlHandler::Control, &input);
  input.OnEndDragHandler.Subscribe(this, &ControlHandler::EndControl, &input);
}

ControlHandler::~ControlHandler() {
  UI::Control::DragInputControl* input = input_.Get();
  // The input may be destroyed before the handler; the reference then yields null and there is
  // nothing left to unsubscribe from. A default-constructed handler also leaves here.
  if (!input) return;
  input->OnStartDragHandler.Unsubscribe(this, &ControlHandler::BeginControl);
  input->OnDragHandler.Unsubscribe(this, &ControlHandler::Control);
  input->OnEndDragHandler.Unsubscribe(this, &ControlHandler::EndControl);
}

void ControlHandler::BeginControl() { OnBeginControl.Invoke(); }

void ControlHandler::Control(float value) { OnControl.Invoke(value); }

void ControlHandler::EndControl() { OnEndControl.Invoke(); }

}  // namespace Game::Player::Module
