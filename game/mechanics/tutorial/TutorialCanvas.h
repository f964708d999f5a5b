#pragma once
// TutorialCanvas: the tutorial's interface canvas. It forwards the skin
// screen's choice and confirmation, forwards taps of the one button the
// scripted stage asks for, and plays each scripted step's hint clip
// ("ProccessStep_1" to "ProccessStep_4").
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/flow/BaseMechanicCanvasController.h"
#include "game/mechanics/disguise/picker/TemplateButton.h"

namespace Game::Tutorial {

class TutorialCanvas : public Game::LifeCycle::BaseMechanicCanvasController {
 public:
  Engine::Ref<Engine::ClipPlayer> proccessAnimation;
  Engine::Ref<Game::Disguise::TemplateButton> clickedButton;

  Engine::Event<> OnButtonClick;
  Engine::Event<int> OnSelectSkin;
  Engine::Event<> OnApply;

  void VisitFields(Engine::FieldVisitor& v) override;

  // Shows the hint of a scripted step and lets the button take taps or not.
  void SetProcessStep(int numOfProccessStep, bool buttonIsActive);

 protected:
  void OnInit(bool isFirstLaunch) override;
  void OnStartClick() override {}
  void OnShowStartScreen(Game::UI::Screen::StartScreenUI* startScreen) override;
  void OnShowFinishScreen(bool) override {}

 private:
  void ForwardButtonClick(Game::Disguise::TemplateButton*);
  void ForwardSelectSkin(int index);
  void ForwardApply();
};

}  // namespace Game::Tutorial
