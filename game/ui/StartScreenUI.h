#pragma once
// StartScreenUI: a start screen with a start button. Show() activates it
// (playing "StartStart" when hasStartAnimation); the start button's
// HideButton() raises OnStart and plays "StartEnd"; HideScreen() (bound to
// the end of "StartEnd" in authoring data) deactivates it.
//
// Presses: a screen is shown closed and takes presses only once its owner
// has opened it (SetInteractable(true), when what it starts is ready), and
// then only the first: that press closes it again, so taps during the fade
// start nothing. While closed, a CanvasGroup on the screen's object (when it
// has one) lets taps pass through, so the screen is not hit-testable either.
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Game::UI::Screen {

class StartScreenUI : public Engine::Component {
 public:
  bool hasStartAnimation = true;
  Engine::Event<> OnStart;

  void VisitFields(Engine::FieldVisitor& v) override;

  // Activates the screen, closed to presses.
  void Show();
  // When open: closes the screen, raises OnStart and plays "StartEnd".
  void HideButton();
  void HideScreen();

  void SetInteractable(bool interactable);

 protected:
  Engine::Ref<Engine::ClipPlayer> startAnimmation;

 private:
  bool _isInteractable = false;
};

}  // namespace Game::UI::Screen
