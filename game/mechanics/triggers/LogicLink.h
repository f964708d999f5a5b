#pragma once
// LogicLink: a one-shot success-or-failure signal between route logic and
// whoever waits on it. SetLinkValue fires one of the two events and then
// drops every subscriber, so a link fires once.
#include "engine/core/Event.h"

namespace Game::TriggerArea::Instruction {

class LogicLink {
 public:
  Engine::Event<> OnComplete;
  Engine::Event<> OnFail;

  // Logs "Success Link!" or "Fail Link!" in green, raises OnComplete (true)
  // or OnFail (false), then clears both events.
  void SetLinkValue(bool success);
  void ClearEvents();
};

}  // namespace Game::TriggerArea::Instruction
