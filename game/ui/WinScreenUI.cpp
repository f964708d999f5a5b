/*
 * Shows a won level's reward and hands it over for payment. _moneyToAdd carries the amount from
 * SetCoinsCount through Activate to ButtonClick, and _isCollected closes the button path after one
 * pass. From there the change module's two events drive the closing clip and the end of the game
 * iteration.
 */
#include "game/ui/WinScreenUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/common/DebugX.h"
#include "game/common/Extansions.h"
#include "game/flow/GlobalGameController.h"

namespace Game::UI::Screen {

void WinScreenUI::VisitFields(Engine::FieldVisitor& v) {
  v.Field("playerMoneyChangeModule", playerMoneyChangeModule);
  v.Field("playerMoneyController", playerMoneyController);
  v.Field("tbLevelNumber", tbLevelNumber);
  v.Field("moneyGetter", moneyGetter);
  v.Field("selfAnimation", selfAnimation);
  v.Field("hierarchyIndex", hierarchyIndex);
}

void WinScreenUI::SetCoinsCount(int coinsFromLevel) {
  _moneyToAdd = coinsFromLevel;
  moneyGetter.Init(_moneyToAdd, playerMoneyChangeModule.SpawnTime());
}

void WinScreenUI::Activate() {
  GetGameObject().SetActive(true);
  GetTransform().SetSiblingIndex(hierarchyIndex);
  // The level number has already been raised for this win: one less is the
  // level just won.
  GlobalGameController* game = GlobalGameController::InstObj();
  // With CurrentLevelNumber() at 8 the number formatted is 7; a missing text or controller is
  // reported and the screen still opens.
  if (Engine::Text* text = tbLevelNumber.Get(); text && game)
    text->SetText("LEVEL " + Extansions::ToFormatString(game->CurrentLevelNumber() - 1));
  else
    DebugX::ColorMessage("win screen \"" + GetGameObject().Name() + "\": " +
                             (game ? "no level number text set" : "no global game controller for the level number"),
                         DebugX::ErrorColor);
  // Run again here because SetCoinsCount may not have been called, in which case the default
  // reward is shown.
  moneyGetter.Init(_moneyToAdd, playerMoneyChangeModule.SpawnTime());
}

void WinScreenUI::ButtonClick() {
  // A second press would start a second payout of the same reward.
  if (_isCollected) return;
  _isCollected = true;
  // Both handlers are bound before AddMoney, so an event raised during that call still reaches
  // them.
  playerMoneyChangeModule.OnAddPlayerMoneyComplete.Subscribe(this, &WinScreenUI::NextIteration);
  playerMoneyChangeModule.OnLastMoneySpawn.Subscribe(this, &WinScreenUI::PlayDollarFinish);
  playerMoneyChangeModule.AddMoney(_moneyToAdd, playerMoneyController.Get());
  moneyGetter.ChangeTextValue(0);
  OnClick.Invoke();
}

void WinScreenUI::NextIteration() {
  if (GlobalGameController* game = GlobalGameController::InstObj()) game->EndGameIteration();
}

void WinScreenUI::PlayDollarFinish() { Extansions::SafeAnimationPlay(selfAnimation.Get(), "DollarFinish"); }

}  // namespace Game::UI::Screen
