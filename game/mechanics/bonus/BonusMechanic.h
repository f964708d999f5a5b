#pragma once
// BonusMechanic: the bonus mechanic, played for one level between groups of
// main levels. Its level progress lives under "BonusMechanicLevelGroup" and
// "BonusMechanicLevelNumber" and moves on after every level (a bonus level
// is never replayed). At each spawn the thief is set up, the route bar is
// started on it, and the thief, the hit button and the canvas are wired: a
// stage entry shows the button, leaving the target's volume hides it, a
// press makes the thief hit. The thief's finish ends the level as a win.
#include "engine/core/Ref.h"
#include "game/flow/BaseMechanic.h"
#include "game/mechanics/bonus/Player_Bonus.h"

namespace Game::Bonus {

class BonusMechanic : public Game::LifeCycle::BaseMechanic {
 public:
  // Authoring data.
  Engine::Ref<Player_Bonus> player;

  BonusMechanic();

  void VisitFields(Engine::FieldVisitor& v) override;

 protected:
  void OnAwake(std::string& pP_MechanicLevelGroupNumberName, std::string& pP_MechanicLevelNumberName) override;
  void OnSpawnLevel(Game::LifeCycle::BaseMechanicLevel* currentLevel, bool isFirstLaunch) override;
  void OnStartGame() override;
  void OnEndGame(bool) override {}
  void OnUnLoadMechanic() override {}
  void OnUnLoadLevel() override {}
  void OnReloadMechanic() override;

 private:
  void PlayerLevelComplete(bool isWin) { EndGame(isWin); }
  void Complain(const std::string& text) const;
};

}  // namespace Game::Bonus
