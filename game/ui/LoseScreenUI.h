#pragma once
// LoseScreenUI: the lose screen; its retry button ends the game iteration
// (once: later presses do nothing).
#include "engine/core/Component.h"

namespace Game::UI::Screen {

class LoseScreenUI : public Engine::Component {
 public:
  int32_t hierarchyIndex = 1;  // sibling position taken when activated

  void VisitFields(Engine::FieldVisitor& v) override { v.Field("hierarchyIndex", hierarchyIndex); }

  // Moves the screen to its sibling position (the template is active already).
  void Activate();
  // Bound to the retry button. Only the first call ends the iteration: a
  // second would close the curtain again and ask for another level.
  void EndGameIteration();
  bool IsRetried() const { return _isRetried; }

 private:
  bool _isRetried = false;
};

}  // namespace Game::UI::Screen
