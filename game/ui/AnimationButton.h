#pragma once
// AnimationButton: a tap target that runs its authoring-bound actions and
// then plays its press clip. It can be switched off for good: once IsActive
// is false, taps do nothing and SetButtonActive(true) changes nothing.
#include <string>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/assets/BoundCall.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace Game::UI::UIElements::Buttons {

class AnimationButton : public Engine::Component, public Engine::IPointerClickHandler {
 public:
  Engine::Ref<Engine::ClipPlayer> clickAnimation;
  std::string clickAnimationName;
  std::vector<Engine::BoundCall> onClickActions;  // run on each accepted tap, in order

  bool IsActive() const { return _isActive; }
  // Only a button that is still active takes the new state.
  void SetButtonActive(bool isActive);

  void OnPointerClick(const Engine::PointerEvent& e) override;
  void VisitFields(Engine::FieldVisitor& v) override;

 private:
  bool _isActive = true;
};

}  // namespace Game::UI::UIElements::Buttons
