#pragma once
// Orlix_CheckBox: a two-state toggle. Its look always follows IsChecked: the
// check mark is visible exactly while checked, and becoming checked plays
// selectAnimation, becoming unchecked deselectAnimation. A tap flips the
// state and then raises ChangeState(this); Init and SetState set it without
// an event, and Init also drops every ChangeState subscriber (the owner
// subscribes after Init).
#include <string>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace Game::UI::UIElements::Buttons {

class Orlix_CheckBox : public Engine::Component, public Engine::IPointerClickHandler {
 public:
  Engine::Ref<Engine::ClipPlayer> checkBoxAnimation;
  Engine::Ref<Engine::GameObject> checkMark;
  std::string selectAnimation;
  std::string deselectAnimation;

  Engine::Event<Orlix_CheckBox*> ChangeState;

  bool IsChecked() const { return _isChecked; }
  void Init(bool isChecked);
  void SetState(bool isPressed);

  void OnPointerClick(const Engine::PointerEvent& e) override;
  void VisitFields(Engine::FieldVisitor& v) override;

 private:
  void ToogleChecked();
  void ChangeChecked(bool isChecked);

  bool _isChecked = false;
};

}  // namespace Game::UI::UIElements::Buttons
