#pragma once
// ProcessTemplate: the disguise picker, a row of TemplateButtons at the root
// of a picker template; the mechanic canvas makes one copy per stage and
// calls Init with the stage's icons. The row is a radio group that can be
// cleared: a tap selects its button and unchecks the one selected before, a
// tap on the selected button clears the selection. Each change is reported
// once through OnSelectButton: the button's index, or -1 for none.
// Complete() plays "GridHide", drops the subscribers, stops taps and
// destroys the picker's object destroyDelay seconds later.
#include <cstdint>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/mechanics/disguise/picker/SpriteSettings.h"
#include "game/mechanics/disguise/picker/TemplateButton.h"

namespace Game::Disguise {

class ProcessTemplate : public Engine::Component {
 public:
  static constexpr const char* kHideClip = "GridHide";

  std::vector<Engine::Ref<TemplateButton>> buttons;  // button i stands for option i
  Engine::Ref<Engine::ClipPlayer> processAnimation;  // may be empty
  float destroyDelay = 2.0f;                         // seconds from Complete to removal

  Engine::Event<int32_t> OnSelectButton;

  int32_t LastSelectedIndex() const { return _lastSelectedIndex; }

  // Button i gets icon i, is shown, takes taps and reports to this picker;
  // the selection starts empty. A button without an icon (fewer icons than
  // buttons) is hidden, inactive and unsubscribed, so no index beyond the
  // options is ever reported.
  void Init(const std::vector<SpriteSettings>& stageObjectIcons);
  // Runs after the tapped button has flipped its own state.
  void Btn_ChangeState(TemplateButton* sender);
  void Complete();

  void VisitFields(Engine::FieldVisitor& v) override;

 private:
  int32_t IndexOf(const TemplateButton* button) const;

  int32_t _lastSelectedIndex = -1;
};

}  // namespace Game::Disguise
