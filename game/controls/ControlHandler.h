#pragma once
// ControlHandler: relays a DragInputControl's three events to movement
// modules as OnBeginControl, OnControl(delta) and OnEndControl. Built from a
// DragInputControl it subscribes to it (and unsubscribes when it goes);
// built without one it subscribes nothing and only relays what its
// BeginControl / Control / EndControl are given. It holds subscriptions by
// its own address, so it can be neither copied nor moved.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Game::UI::Control {
class DragInputControl;
}

namespace Game::Player::Module {

class ControlHandler {
 public:
  Engine::Event<> OnBeginControl;
  Engine::Event<float> OnControl;
  Engine::Event<> OnEndControl;

  ControlHandler() = default;
  explicit ControlHandler(UI::Control::DragInputControl& input);
  ~ControlHandler();
  ControlHandler(const ControlHandler&) = delete;
  ControlHandler& operator=(const ControlHandler&) = delete;

  void BeginControl();
  void Control(float value);
  void EndControl();

 private:
  Engine::Ref<UI::Control::DragInputControl> input_;
};

}  // namespace Game::Player::Module
