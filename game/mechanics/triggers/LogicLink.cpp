/*
 * Passes an outcome to the link's current subscribers and then forgets them; a later call still
 * logs but reaches only those who subscribed since.
 */
#include "game/mechanics/triggers/LogicLink.h"

#include "engine/math/Color.h"
#include "game/common/DebugX.h"

namespace Game::TriggerArea::Instruction {

void LogicLink::SetLinkValue(bool success) {
  DebugX::ColorMessage(success ? "Success Link!" : "Fail Link!", Engine::Color::Green());
  if (success)
    OnComplete.Invoke();
  else
    OnFail.Invoke();
  // Clearing comes after the raise, so a handler added to this link while it fires is dropped too.
  ClearEvents();
}

void LogicLink::ClearEvents() {
  OnComplete.Clear();
  OnFail.Clear();
}

}  // namespace Game::TriggerArea::Instruction
