#pragma once
// SelectSkinScreen: the tutorial's first start screen. Its skin buttons call
// SelectSkin with their character's index; the apply button (hidden until
// the first choice) calls Apply, which stores the choice in "IsMaleSkin"
// (index 0 is the male character), raises OnApply and plays "GenderEnd".
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ui/StartScreenUI.h"

namespace Game::Tutorial {

class SelectSkinScreen : public Game::UI::Screen::StartScreenUI {
 public:
  static constexpr const char* kIsMaleSkinKey = "IsMaleSkin";

  Engine::Ref<Engine::GameObject> buttonSelectSkin;  // the apply button
  Engine::Event<int> OnSelectSkin;
  Engine::Event<> OnApply;

  void VisitFields(Engine::FieldVisitor& v) override;

  void SelectSkin(int index);
  void Apply();

 private:
  int _lastSelect = -1;
  bool _buttonIsActive = false;
};

}  // namespace Game::Tutorial
