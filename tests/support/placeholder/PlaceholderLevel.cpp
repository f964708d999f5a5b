/*
 * Ends a started level as a win by timer and hands the win screen its coins. Control leaves
 * OnStartLevel and comes back through the delayed EndLevel call.
 */
#include "support/placeholder/PlaceholderLevel.h"

#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"
#include "game/ui/WinScreenUI.h"

namespace Game::Placeholder {

void PlaceholderLevel::VisitFields(Engine::FieldVisitor& v) {
  BaseMechanicLevel::VisitFields(v);
  v.Field("winAfter", winAfter);
  v.Field("moneyFromComplete", moneyFromComplete);
}

void PlaceholderLevel::OnStartLevel() {
  Engine::Ref<PlaceholderLevel> self = this;
  // The wait can outlast the level, so the callback asks the reference again and does nothing on
  // null.
  Engine::Tweens().NewSequence().Wait(winAfter).ThenCall([self] {
    if (PlaceholderLevel* level = self.Get()) level->EndLevel(true);
  });
}

void PlaceholderLevel::OnEndLevel(bool isWin, Engine::Component* endScreen) {
  if (auto* win = dynamic_cast<Game::UI::Screen::WinScreenUI*>(endScreen); isWin && win)
    win->SetCoinsCount(moneyFromComplete);
}

}  // namespace Game::Placeholder
