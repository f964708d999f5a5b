#pragma once
// PlaceholderMechanic: a stand-in mechanic for tests that need a second
// mechanic beside the one they exercise. It walks its level groups like any
// mechanic, with the preference keys of the mechanic it stands for ("main" or
// "bonus"); its levels are won a moment after their start screen is tapped.
#include "game/flow/BaseMechanic.h"

namespace Game::Placeholder {

class PlaceholderMechanic : public Game::LifeCycle::BaseMechanic {
 public:
  std::string kind = "main";  // "main" or "bonus"

  void VisitFields(Engine::FieldVisitor& v) override;

 protected:
  void OnAwake(std::string& groupKey, std::string& levelKey) override;
  void OnSpawnLevel(Game::LifeCycle::BaseMechanicLevel*, bool) override {}
  void OnStartGame() override {}
  void OnEndGame(bool) override {}
  void OnUnLoadMechanic() override {}
  void OnUnLoadLevel() override {}
  void OnReloadMechanic() override {}
};

}  // namespace Game::Placeholder
