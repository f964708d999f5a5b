#pragma once
// StartScreenUI: a start screen with a start button. Show() activates it
// (playing "StartStart" when hasStartAnimation); the start button's
// HideButton() raises OnStart and plays "StartEnd"; HideScreen() (bound to
// the end of "StartEnd" in authoring data) deactivates it.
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

  void Show();
  void HideButton();
  void HideScreen();

 protected:
  Engine::Ref<Engine::ClipPlayer> startAnimmation;
};

}  // namespace Game::UI::Screen
