#include "game/ui/WinScreenUI.h"

#include "engine/core/GameObject.h"

namespace Game::UI::Screen {

void WinScreenUI::Activate() {
  GetGameObject().SetActive(true);
  GetTransform().SetSiblingIndex(hierarchyIndex);
}

}  // namespace Game::UI::Screen
