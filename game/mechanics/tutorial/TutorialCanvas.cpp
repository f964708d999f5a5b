/*
 * Passes events from the skin screen and the button up to whoever listens to the canvas, so
 * listeners need not know what raised them. OnInit wires the button, OnShowStartScreen wires the
 * screen, and the Forward methods only re-raise. SetProcessStep works the other way, driving the
 * hint player and the button and skipping whichever is absent.
 */
#include "game/mechanics/tutorial/TutorialCanvas.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/mechanics/tutorial/SelectSkinScreen.h"

namespace Game::Tutorial {

void TutorialCanvas::VisitFields(Engine::FieldVisitor& v) {
  BaseMechanicCanvasController::VisitFields(v);
  v.Field("proccessAnimation", proccessAnimation);
  v.Field("clickedButton", clickedButton);
}

void TutorialCanvas::OnInit(bool) {
  if (Game::Disguise::TemplateButton* button = clickedButton.Get()) {
    // Unsubscribe first so that a second Init does not forward every tap twice.
    button->OnChangeState.Unsubscribe(this, &TutorialCanvas::ForwardButtonClick);
    button->OnChangeState.Subscribe(this, &TutorialCanvas::ForwardButtonClick);
  }
}

void TutorialCanvas::OnShowStartScreen(Game::UI::Screen::StartScreenUI* startScreen) {
  // The two events wired below belong to SelectSkinScreen, so another kind of screen cannot be
  // connected. A null startScreen also yields null here and takes the error path.
  auto* skinScreen = dynamic_cast<SelectSkinScreen*>(startScreen);
  if (!skinScreen) {
    Engine::Log::Error("the tutorial canvas " + GetGameObject().Name() + " shows a start screen that is no skin screen");
    return;
  }
  // As with the button, removing the handler first keeps a screen that is shown twice from
  // forwarding one choice twice.
  skinScreen->OnSelectSkin.Unsubscribe(this, &TutorialCanvas::ForwardSelectSkin);
  skinScreen->OnSelectSkin.Subscribe(this, &TutorialCanvas::ForwardSelectSkin);
  skinScreen->OnApply.Unsubscribe(this, &TutorialCanvas::ForwardApply);
  skinScreen->OnApply.Subscribe(this, &TutorialCanvas::ForwardApply);
}

void TutorialCanvas::SetProcessStep(int numOfProccessStep, bool buttonIsActive) {
  // The clip name is built from the number, so step 2 plays "ProccessStep_2"; the spelling has to
  // match the clips' names.
  if (Engine::ClipPlayer* player = proccessAnimation.Get()) player->Play("ProccessStep_" + std::to_string(numOfProccessStep));
  if (Game::Disguise::TemplateButton* button = clickedButton.Get()) button->SetActive(buttonIsActive);
}

void TutorialCanvas::ForwardButtonClick(Game::Disguise::TemplateButton*) { OnButtonClick.Invoke(); }
void TutorialCanvas::ForwardSelectSkin(int index) { OnSelectSkin.Invoke(index); }
void TutorialCanvas::ForwardApply() { OnApply.Invoke(); }

}  // namespace Game::Tutorial
