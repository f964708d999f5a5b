#pragma once
// HitButton_Bonus: the hit button of a bonus level. It takes one press per
// showing: each time its object is enabled it is armed again, a press while
// armed plays the press feedback (the clip player's default clip), raises
// OnClick and disarms it.
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Game::Bonus {

class HitButton_Bonus : public Engine::Component {
 public:
  // Authoring data.
  Engine::Ref<Engine::ClipPlayer> checkBoxAnimation;  // optional press feedback

  Engine::Event<> OnClick;

  // True while a press would count.
  bool IsActive() const { return _isActive; }

  // Bound to the interface button's click.
  void Button_Click();

  void OnEnabled() override { _isActive = true; }
  void VisitFields(Engine::FieldVisitor& v) override;

 private:
  bool _isActive = false;
};

}  // namespace Game::Bonus
