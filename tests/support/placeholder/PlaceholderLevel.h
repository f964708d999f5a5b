#pragma once
// PlaceholderLevel: a level with no play of its own yet. Once started it
// ends as a win after `winAfter` seconds and offers `moneyFromComplete`
// coins on the win screen, so the whole loop of the game (start screen, win
// screen, coins, next level) can be played before the real levels exist.
#include "game/flow/BaseMechanicLevel.h"

namespace Game::Placeholder {

class PlaceholderLevel : public Game::LifeCycle::BaseMechanicLevel {
 public:
  float winAfter = 1.5f;         // seconds from the start to the win
  int32_t moneyFromComplete = 100;

  void VisitFields(Engine::FieldVisitor& v) override;

 protected:
  void OnLevelAwake() override {}
  void OnSetCanvas(Game::LifeCycle::BaseMechanicCanvasController*) override {}
  void OnLevelLoaded(bool) override {}
  void OnStartLevel() override;
  void OnEndLevel(bool isWin, Engine::Component* endScreen) override;
  void OnDestroyLevel() override {}
};

}  // namespace Game::Placeholder
