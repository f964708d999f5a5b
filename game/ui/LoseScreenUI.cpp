/*
 * Places the lose screen among its siblings and passes the first retry press on to the global game
 * controller.
 */
#include "game/ui/LoseScreenUI.h"

#include "engine/core/GameObject.h"
#include "game/flow/GlobalGameController.h"

namespace Game::UI::Screen {

void LoseScreenUI::Activate() { GetTransform().SetSiblingIndex(hierarchyIndex); }

void LoseScreenUI::EndGameIteration() {
  if (_isRetried) return;
  _isRetried = true;
  if (auto* controller = Game::GlobalGameController::InstObj()) controller->EndGameIteration();
}

}  // namespace Game::UI::Screen
