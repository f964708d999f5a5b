/*
 * Turns the toggles of separate buttons into one selection for the row. Init assigns the icons and
 * subscribes Btn_ChangeState to each usable button. A tap then arrives there, is compared with
 * _lastSelectedIndex, and leaves as an index through OnSelectButton. Complete ends the exchange
 * and schedules the object's removal.
 */
#include "game/mechanics/disguise/picker/ProcessTemplate.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/math/Color.h"
#include "engine/tween/Tweens.h"
#include "game/common/DebugX.h"
#include "game/common/Extansions.h"

namespace Game::Disguise {

void ProcessTemplate::VisitFields(Engine::FieldVisitor& v) {
  v.Field("buttons", buttons);
  v.Field("processAnimation", processAnimation);
  v.Field("destroyDelay", destroyDelay);
}

void ProcessTemplate::Init(const std::vector<SpriteSettings>& stageObjectIcons) {
  // A picker set up again starts from no selection, so the first tap after
  // it is never taken for a clear of a button that is no longer checked.
  _lastSelectedIndex = -1;
  if (stageObjectIcons.size() < buttons.size())
    Engine::Log::Error("picker \"" + GetGameObject().Name() + "\" has " + std::to_string(buttons.size()) +
                       " buttons but only " + std::to_string(stageObjectIcons.size()) +
                       " icons; the buttons without an icon are hidden");
  for (size_t i = 0; i < buttons.size(); ++i) {
    TemplateButton* button = buttons[i].Get();
    if (!button) {
      Engine::Log::Error("picker \"" + GetGameObject().Name() + "\": buttons[" + std::to_string(i) + "] is not set");
      continue;
    }
    // With five buttons and three icons, buttons 3 and 4 come here. Their Init call also drops a
    // subscription left from an earlier setup.
    if (i >= stageObjectIcons.size()) {
      // No option behind it: out of the row and deaf to taps.
      button->Init(SpriteSettings{});
      button->SetActive(false);
      button->GetGameObject().SetActive(false);
      continue;
    }
    button->GetGameObject().SetActive(true);
    button->SetActive(true);
    button->Init(stageObjectIcons[i]);
    // Must follow the button's Init, which clears its subscribers. That also keeps a repeated
    // setup from subscribing this picker twice.
    button->OnChangeState.Subscribe(this, &ProcessTemplate::Btn_ChangeState);
  }
}

void ProcessTemplate::Btn_ChangeState(TemplateButton* sender) {
  int32_t a = IndexOf(sender);
  if (a < 0) {
    Engine::Log::Error("picker \"" + GetGameObject().Name() + "\": a button that is not in its list changed state");
    return;
  }
  // With 2 selected, a tap on 2 reports -1, and the button has already unchecked itself. A tap on
  // 0 instead unchecks 2 and reports 0.
  if (a == _lastSelectedIndex) {
    a = -1;
  } else if (_lastSelectedIndex != -1) {
    if (TemplateButton* previous = buttons[static_cast<size_t>(_lastSelectedIndex)].Get()) previous->SetState(false);
  }
  _lastSelectedIndex = a;
  DebugX::ColorMessage("Select   " + std::to_string(_lastSelectedIndex), Engine::Color::Yellow());
  OnSelectButton.Invoke(_lastSelectedIndex);
}

void ProcessTemplate::Complete() {
  OnSelectButton.Clear();
  Extansions::SafeAnimationPlay(processAnimation.Get(), kHideClip);
  for (const Engine::Ref<TemplateButton>& ref : buttons)
    if (TemplateButton* button = ref.Get()) button->SetActive(false);
  // The wait is not tied to this object, so the callback goes through a Ref in case the picker is
  // gone before destroyDelay has passed.
  Engine::Ref<ProcessTemplate> self = this;
  Engine::Tweens().NewSequence().Wait(destroyDelay).ThenCall([self] {
    if (ProcessTemplate* picker = self.Get()) Engine::Destroy(&picker->GetGameObject());
  });
}

int32_t ProcessTemplate::IndexOf(const TemplateButton* button) const {
  // Without this check, null would match the first unset entry in the list.
  if (!button) return -1;
  for (size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i].Get() == button) return static_cast<int32_t>(i);
  return -1;
}

}  // namespace Game::Disguise
