/*
 * Connects the thief, the canvas and the spawned level, so that thief and canvas work together
 * through events without knowing each other. OnAwake names the progress keys and listens for the
 * finish, OnSpawnLevel wires each level, and OnStartGame sets the thief walking. A press travels
 * from the canvas's OnHitButtonClick to Player_Bonus::Kill, and the finish comes back through
 * OnLevelComplete to EndGame.
 */
#include "game/mechanics/bonus/BonusMechanic.h"

#include "game/common/DebugX.h"
#include "game/mechanics/bonus/BonusMechanicCanves.h"
#include "game/mechanics/bonus/Level_Bonus.h"

namespace Game::Bonus {

BonusMechanic::BonusMechanic() { _allwaysNextLevel = true; }

void BonusMechanic::VisitFields(Engine::FieldVisitor& v) {
  BaseMechanic::VisitFields(v);
  v.Field("player", player);
}

// Both strings are out-parameters, filled here even when there is no thief.
void BonusMechanic::OnAwake(std::string& groupKey, std::string& levelKey) {
  groupKey = "BonusMechanicLevelGroup";
  levelKey = "BonusMechanicLevelNumber";
  if (Player_Bonus* thief = player.Get())
    thief->OnLevelComplete.Subscribe(this, &BonusMechanic::PlayerLevelComplete);
  else
    Complain("has no player (BonusMechanic.player)");
}

void BonusMechanic::OnSpawnLevel(Game::LifeCycle::BaseMechanicLevel* currentLevel, bool) {
  Player_Bonus* thief = player.Get();
  // Init runs before the type checks below, so the thief has its triggers and movement even if the
  // canvas or level turns out to be of the wrong type.
  if (thief) thief->Init();
  auto* canvas = dynamic_cast<BonusMechanicCanves*>(MechanicCanvas());
  auto* level = dynamic_cast<Level_Bonus*>(currentLevel);
  if (!canvas || !level) {
    Complain("needs a BonusMechanicCanves and Level_Bonus levels");
    return;
  }
  // Without a thief the bar still gets its end point, with a null walker.
  canvas->InitStageProgress(thief ? &thief->GetTransform() : nullptr, level->EndPoint());
  if (!thief) return;
  // The bool of OnEnterStage arrives as ShowHitButton's showHand.
  thief->OnEnterStage.Subscribe(canvas, &BonusMechanicCanves::ShowHitButton);
  thief->OnExitEnemy.Subscribe(canvas, &BonusMechanicCanves::HideHitButton);
  canvas->OnHitButtonClick.Subscribe(thief, &Player_Bonus::Kill);
}

void BonusMechanic::OnStartGame() {
  if (Player_Bonus* thief = player.Get()) thief->StartGame();
}

void BonusMechanic::OnReloadMechanic() {
  if (auto* canvas = dynamic_cast<BonusMechanicCanves*>(MechanicCanvas())) canvas->ResetProgress();
}

void BonusMechanic::Complain(const std::string& text) const {
  DebugX::ColorMessage("the bonus mechanic " + GetGameObject().Name() + " " + text, DebugX::ErrorColor);
}

}  // namespace Game::Bonus
