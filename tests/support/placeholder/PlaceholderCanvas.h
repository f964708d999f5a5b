#pragma once
// PlaceholderCanvas: the mechanic canvas of the placeholder mechanics; it
// adds nothing to the base canvas.
#include "game/flow/BaseMechanicCanvasController.h"

namespace Game::Placeholder {

class PlaceholderCanvas : public Game::LifeCycle::BaseMechanicCanvasController {
 protected:
  void OnInit(bool) override {}
  void OnStartClick() override {}
  void OnShowStartScreen(Game::UI::Screen::StartScreenUI*) override {}
  void OnShowFinishScreen(bool) override {}
};

}  // namespace Game::Placeholder
