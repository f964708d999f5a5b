/*
 * Passes the level flow's calls on to one thief and ties each spawned level to the canvas. The
 * thief is looked up again on each call and skipped when absent. Its end-of-level event is
 * subscribed in OnAwake, while the route bar and the stage notices are linked anew at each spawn.
 */
#include "game/mechanics/disguise/MainMechanic.h"

#include "game/common/DebugX.h"
#include "game/mechanics/disguise/MainMechanicCanvas.h"
#include "game/mechanics/disguise/MainMechanicLevel.h"

namespace Game::Disguise {

using Game::Player::PlayerController;

namespace {
void Complain(const std::string& text) { DebugX::ColorMessage(text, DebugX::ErrorColor); }
}  // namespace

void MainMechanic::VisitFields(Engine::FieldVisitor& v) {
  BaseMechanic::VisitFields(v);
  v.Field("player", player);
}

void MainMechanic::OnAwake(std::string& groupKey, std::string& levelKey) {
  groupKey = "LevelGroupNumber";
  levelKey = "LevelPrefabNumber";
  if (PlayerController* thief = player.Get())
    thief->OnLevelComplete.Subscribe(this, &MainMechanic::PlayerLevelComplete);
  else
    Complain("the mechanic " + GetGameObject().Name() + " has no player");
}

void MainMechanic::PlayerLevelComplete(bool isWin) { EndGame(isWin); }

// The thief is initialised before the two casts, so a canvas or level of the wrong type costs only
// the route bar and the stage notices.
void MainMechanic::OnSpawnLevel(Game::LifeCycle::BaseMechanicLevel* currentLevel, bool) {
  PlayerController* thief = player.Get();
  if (thief) thief->Init();
  auto* canvas = dynamic_cast<MainMechanicCanvas*>(MechanicCanvas());
  auto* level = dynamic_cast<MainMechanicLevel*>(currentLevel);
  if (!canvas || !level) {
    Complain("the mechanic " + GetGameObject().Name() + " needs a MainMechanicCanvas and MainMechanicLevel levels");
    return;
  }
  canvas->InitStageProgress(thief ? &thief->GetTransform() : nullptr, level->EndPoint());
  // The event belongs to the level, so each spawned level needs this link.
  level->OnStageComplete.Subscribe(canvas, &MainMechanicCanvas::StageComplete);
}

void MainMechanic::OnStartGame() {
  if (PlayerController* thief = player.Get()) thief->StartGame();
}

void MainMechanic::OnUnLoadLevel() {
  if (PlayerController* thief = player.Get()) thief->ClearPlayer();
}

}  // namespace Game::Disguise
