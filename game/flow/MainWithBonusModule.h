#pragma once
// MainWithBonusModule: on the first launch the tutorial mechanic, then the
// main mechanic level after level; each time the main mechanic has used up
// its level group, one bonus level, then back to the main mechanic's next
// group. The schedule persists, so a restart resumes the same mechanic:
//   "LC_IsFirstLaunch"   cleared when any level ends (base module)
//   "LC_IsBonusMechanic" set when the main group is used up, cleared after the bonus level
//   "LC_IsFirstRun"      cleared when the first bonus level has been left
//   "LC_LastLevelsCount" levels of the current main group, plus one for the bonus
// The mechanics save their progress when a level ends, but the keys above
// change only when the next level is loaded. Two keys of our own carry the
// switch that load will make across a quit in between, so a restart resumes
// the schedule the player would have had:
//   "LC_IsBonusDue"      set when a main level's win uses up its group,
//                        cleared when the bonus level is spawned
//   "LC_IsBonusPlayed"   set when the bonus level ends (won or lost),
//                        cleared when the main mechanic is spawned again
#include <memory>

#include "engine/assets/Template.h"
#include "engine/math/Vector3.h"
#include "game/flow/BaseLifeCycleModule.h"
#include "game/flow/BaseMechanic.h"
#include "game/gamedata/IntPlayerPrefsHandler.h"

namespace Game::LifeCycle::Module {

class MainWithBonusModule final : public BaseLifeCycleModule {
 public:
  Engine::TemplateRef<BaseMechanic> tutorialMechanicPrefab;
  Engine::TemplateRef<BaseMechanic> mainMechanicPrefab;
  Engine::TemplateRef<BaseMechanic> bonusMechanicPrefab;

  Engine::Event<Engine::Vector3> OnLoadTutorialGame;  // the light rotation the tutorial wants
  Engine::Event<float> OnStartTutorialGame;           // the light's return time

  void VisitFields(Engine::FieldVisitor& v) override;

  int GetLevelCount() override;
  int GetCurrentLevelIndex() override { return _currentLevelIndex; }

  BaseMechanic* CurrentMechanic() const { return _currentMechanic.Get(); }

 protected:
  void OnInit(bool isFirstInit) override;
  void OnFinishState(bool isWin) override;
  void OnLoadNext() override;

 private:
  void SpawnTutorialMechanic();
  void SpawnMechanic();
  void SpawnMainMechanic();
  void SpawnBonusMechanic();
  void MainContentComplete();
  void ResumeInterruptedSwitch();
  BaseMechanic* Instantiate(const Engine::TemplateRef<BaseMechanic>& prefab, const char* what);

  std::unique_ptr<Orlix::GameData::PPSave::BoolPlayerPrefsHandler> _isFirstRunDataHandler;
  std::unique_ptr<Orlix::GameData::PPSave::BoolPlayerPrefsHandler> _isBonusMechanicDataHandler;
  std::unique_ptr<Orlix::GameData::PPSave::IntPlayerPrefsHandler> _lastLevelsCountDataHandler;
  std::unique_ptr<Orlix::GameData::PPSave::BoolPlayerPrefsHandler> _isBonusDueDataHandler;
  std::unique_ptr<Orlix::GameData::PPSave::BoolPlayerPrefsHandler> _isBonusPlayedDataHandler;
  Engine::Ref<BaseMechanic> _currentMechanic;
  int _currentLevelIndex = 0;
  bool _isTutorial = false;
};

}  // namespace Game::LifeCycle::Module
