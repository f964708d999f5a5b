/*
 * Handles the skin screen's taps: SelectSkin keeps the latest index and reports it when it
 * changes, and Apply turns that index into a stored bool before raising OnApply. Tapping the
 * current skin again raises nothing.
 */
#include "game/mechanics/tutorial/SelectSkinScreen.h"

#include <string>

#include "engine/core/Log.h"
#include "game/common/Extansions.h"
#include "game/gamedata/BoolPlayerPrefsHandler.h"

namespace Game::Tutorial {

void SelectSkinScreen::VisitFields(Engine::FieldVisitor& v) {
  StartScreenUI::VisitFields(v);
  v.Field("buttonSelectSkin", buttonSelectSkin);
}

void SelectSkinScreen::SelectSkin(int index) {
  if (!_buttonIsActive) {
    // Set even when the button is missing, so the error below is logged once and not on each tap.
    _buttonIsActive = true;
    if (Engine::GameObject* button = buttonSelectSkin.Get())
      button->SetActive(true);
    else
      Engine::Log::Error("the skin screen " + GetGameObject().Name() + " has no apply button (buttonSelectSkin)");
  }
  if (index == _lastSelect) return;
  _lastSelect = index;
  OnSelectSkin.Invoke(index);
  Engine::Log::Info(std::to_string(index));
}

void SelectSkinScreen::Apply() {
  Orlix::GameData::PPSave::BoolPlayerPrefsHandler isMaleSkin(kIsMaleSkinKey, true);
  // Index 0 stores true and any other index false, so a choice should come first: the initial -1
  // would store false.
  isMaleSkin.AssignValue(_lastSelect == 0);  // writes nothing when the stored choice is the same
  Engine::Log::Info("APPLY");
  OnApply.Invoke();
  Extansions::SafeAnimationPlay(startAnimmation.Get(), "GenderEnd");
}

}  // namespace Game::Tutorial
