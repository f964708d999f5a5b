#pragma once
// MultyMechanicModule: a persisted sequence of mechanic groups; each mechanic
// plays one level and always moves on to the next mechanic of its group.
#include <memory>
#include <vector>

#include "game/flow/BaseLifeCycleModule.h"
#include "game/flow/MechanicGroup.h"
#include "game/gamedata/IntPlayerPrefsHandler.h"

namespace Game::LifeCycle::Module {

class MultyMechanicModule final : public BaseLifeCycleModule {
 public:
  std::vector<Engine::AssetRef<Group::MechanicGroup>> mechanicGroups;
  Engine::Ref<Engine::Transform> spawnMechanicParent;

  void VisitFields(Engine::FieldVisitor& v) override;
  int GetLevelCount() override;
  int GetCurrentLevelIndex() override;

 protected:
  void OnInit(bool isFirstInit) override;
  void OnFinishState(bool isWin) override;
  void OnLoadNext() override { NextMechanic(); }

 private:
  void SetCurrentMechanicGroup();
  void NextMechanic();

  std::unique_ptr<Orlix::GameData::PPSave::IntPlayerPrefsHandler> _mechanicGroupDataHandler;
  std::shared_ptr<Group::MechanicGroupHandler> _currentMechanicGroupHandler;
  bool _isTutorial = false;
};

}  // namespace Game::LifeCycle::Module
