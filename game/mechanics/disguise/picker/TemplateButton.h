#pragma once
// TemplateButton: one toggle of the disguise picker (and of the tutorial's
// skin choice). Its Button widget's click list calls Button_Click; a tap on
// an active button flips IsChecked, plays the clip of the new state
// ("ButtonPropPressIn" checked, "ButtonPropPressOut" unchecked) and then
// raises OnChangeState(this). SetState and ToogleChecked change the state
// and its look without raising anything, so an owner can uncheck a button
// from inside its own handler without re-entering it.
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/mechanics/disguise/picker/SpriteSettings.h"

namespace Game::Disguise {

class TemplateButton : public Engine::Component {
 public:
  static constexpr const char* kPressInClip = "ButtonPropPressIn";
  static constexpr const char* kPressOutClip = "ButtonPropPressOut";

  Engine::Ref<Engine::ClipPlayer> checkBoxAnimation;  // may be empty: then nothing plays
  Engine::Ref<Engine::Image> icon;

  Engine::Event<TemplateButton*> OnChangeState;

  bool IsChecked() const { return _isChecked; }
  bool IsActive() const { return _isActive; }

  // Drops every OnChangeState subscriber (the owner subscribes after Init),
  // unchecks the button and shows the option's sprite.
  void Init(const SpriteSettings& iconSettings);
  // Bound to the button widget's click; ignored while inactive.
  void Button_Click();
  void SetState(bool isPressed);
  void ToogleChecked();
  void SetActive(bool isActive);
  // Plays the clip of a state without changing IsChecked.
  void ChangeChecked(bool isChecked);

  void VisitFields(Engine::FieldVisitor& v) override;

 private:
  bool _isChecked = false;
  bool _isActive = true;
};

}  // namespace Game::Disguise
