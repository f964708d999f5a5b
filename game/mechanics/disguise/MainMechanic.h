#pragma once
// MainMechanic: the disguise mechanic. Its level progress lives under
// "LevelGroupNumber" and "LevelPrefabNumber"; one thief serves every level:
// it is set up for each spawned level (with the route bar on it), sent off
// when the level starts and reset when the level unloads, and its end of
// level (finish or caught) ends the mechanic's level.
#include "engine/core/Ref.h"
#include "game/flow/BaseMechanic.h"
#include "game/mechanics/disguise/PlayerController.h"

namespace Game::Disguise {

class MainMechanic : public Game::LifeCycle::BaseMechanic {
 public:
  // Authoring data.
  Engine::Ref<Game::Player::PlayerController> player;

  void VisitFields(Engine::FieldVisitor& v) override;

 protected:
  void OnAwake(std::string& pP_MechanicLevelGroupNumberName, std::string& pP_MechanicLevelNumberName) override;
  void OnSpawnLevel(Game::LifeCycle::BaseMechanicLevel* currentLevel, bool isFirstLaunch) override;
  void OnStartGame() override;
  void OnEndGame(bool) override {}
  void OnUnLoadMechanic() override {}
  void OnUnLoadLevel() override;
  void OnReloadMechanic() override {}

 private:
  void PlayerLevelComplete(bool isWin);
};

}  // namespace Game::Disguise
