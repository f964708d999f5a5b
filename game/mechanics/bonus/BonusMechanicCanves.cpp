/*
 * Relays between the bonus level's widgets and the mechanic: button presses go out as
 * OnHitButtonClick, and calls from outside show or hide the button, move the hint hand and drive
 * the route bar. OnInit must have subscribed to the button before a press can reach anyone. The
 * wasShow flag outlives each showing, which is how the hand can be limited to one appearance.
 * Missing widgets are skipped, and a missing button or bar is also reported.
 */
#include "game/mechanics/bonus/BonusMechanicCanves.h"

#include "game/common/DebugX.h"
#include "game/ui/GlobalCanvasController.h"

namespace Game::Bonus {

void BonusMechanicCanves::VisitFields(Engine::FieldVisitor& v) {
  BaseMechanicCanvasController::VisitFields(v);
  v.Field("playerMoneyController", playerMoneyController);
  v.Field("hitButton", hitButton);
  v.Field("tutorialHand", tutorialHand);
  v.Field("levelProcess", levelProcess);
  v.Field("showOnce", showOnce);
}

Game::Metagame::PlayerMoneyController* BonusMechanicCanves::PlayerMoneyController() const {
  // The balance lives on the global canvas, outside the mechanic's template.
  if (Game::Metagame::PlayerMoneyController* own = playerMoneyController.Get()) return own;
  return Game::UI::GlobalCanvasController::PlayerMoneyController();
}

void BonusMechanicCanves::OnInit(bool) {
  if (HitButton_Bonus* button = hitButton.Get())
    button->OnClick.Subscribe(this, &BonusMechanicCanves::HitButtonClick);
  else
    Complain("has no hit button (BonusMechanicCanves.hitButton): no target can be hit");
}

// A loss leaves the bar where it stands; a win brings it to its finished state.
void BonusMechanicCanves::OnShowFinishScreen(bool isWin) {
  if (!isWin) return;
  if (Game::Disguise::ProccessLevel_v2* bar = levelProcess.Get()) bar->Finish();
}

void BonusMechanicCanves::ShowHitButton(bool showHand) { SetActiveHitButton(true, showHand && _isFirstRun); }

void BonusMechanicCanves::HideHitButton() { SetActiveHitButton(false, false); }

// With showOnce set, a first call with showHand true gives true && (false || true), so the hand
// appears; the next gives true && (false || false), so the button comes up alone.
void BonusMechanicCanves::SetActiveHitButton(bool isActive, bool showHand) {
  // Activating the button's object is also what arms it again, through HitButton_Bonus::OnEnabled.
  if (HitButton_Bonus* button = hitButton.Get()) button->GetGameObject().SetActive(isActive);
  if (Engine::GameObject* hand = tutorialHand.Get()) hand->SetActive(showHand && (!showOnce || !wasShow));
  // Must follow the hand's line: set earlier, it would suppress the very first showing under
  // showOnce. Hiding does not clear it.
  if (showHand) wasShow = true;
}

void BonusMechanicCanves::InitStageProgress(Engine::Transform* playerTransform, Engine::Transform* endPoint) {
  if (Game::Disguise::ProccessLevel_v2* bar = levelProcess.Get())
    bar->Init(playerTransform, endPoint);
  else
    Complain("has no route bar (BonusMechanicCanves.levelProcess)");
}

void BonusMechanicCanves::ResetProgress() {
  if (Game::Disguise::ProccessLevel_v2* bar = levelProcess.Get()) bar->Reset();
}

void BonusMechanicCanves::Complain(const std::string& text) const {
  DebugX::ColorMessage("the bonus canvas " + GetGameObject().Name() + " " + text, DebugX::ErrorColor);
}

}  // namespace Game::Bonus
