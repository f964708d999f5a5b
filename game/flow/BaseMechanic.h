#pragma once
// BaseMechanic: the root component of every mechanic template (main, bonus,
// tutorial). It walks its persisted level groups, spawns one level at a time
// under its level parent, connects the level to its canvas, and reports the
// level's life to the life-cycle module through four events.
//
// Persisted: the group number (under the subclass's group key) and the level
// index inside the group (under its level key, shared by all groups and reset
// to 0 when a group is finished).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/flow/LevelGroup.h"
#include "game/gamedata/IntPlayerPrefsHandler.h"

namespace Game::LifeCycle {

class BaseMechanicCanvasController;
class BaseMechanicLevel;

class BaseMechanic : public Engine::Component {
 public:
  // Authoring data.
  std::vector<Engine::AssetRef<Group::LevelGroup>> levelGroups;  // at least one
  Engine::Ref<Engine::Transform> levelParentObject;

  Engine::Event<bool> OnMechanicLoaded;  // the level has loaded; the mechanic's first-run flag
  Engine::Event<> OnStartLevel;
  Engine::Event<bool> OnLevelComplete;   // true for a win
  Engine::Event<> OnContentComplete;     // the groups are used up (not looping)

  void VisitFields(Engine::FieldVisitor& v) override;
  void OnCreated() override;

  // Called once by the module right after instantiation: configures the
  // mechanic and loads the first level.
  void LC_SetSettings(bool loop, bool allwaysNextLevel, bool isFirstRun);
  // Unloads the current level and loads the next one in place.
  void LC_ReloadMechanic();
  // Unloads the current level and destroys the mechanic (end of frame).
  void LC_UnLoadMechanic();
  int GetLevelCount() const;
  int GetCurrentLevelIndex() const;
  // The current level group has been played through: its last level moved
  // the index on, and the next load goes to the next group.
  bool IsLevelGroupComplete() const;

  BaseMechanicLevel* CurrentLevel() const;
  BaseMechanicCanvasController* MechanicCanvas() const;

 protected:
  virtual void OnAwake(std::string& pP_MechanicLevelGroupNumberName, std::string& pP_MechanicLevelNumberName) = 0;
  virtual void OnSpawnLevel(BaseMechanicLevel* currentLevel, bool isFirstLaunch) = 0;
  virtual void OnStartGame() = 0;
  virtual void OnEndGame(bool isWin) = 0;
  virtual void OnUnLoadMechanic() = 0;
  virtual void OnUnLoadLevel() = 0;
  virtual void OnReloadMechanic() = 0;

  // Starts the current level (bound to the canvas's start click). Acts once
  // per level, and only after the level has loaded and before it has ended;
  // other calls are ignored.
  void StartGame();
  // Ends the current level through its EndLevel.
  void EndGame(bool isWin);

  Engine::Ref<BaseMechanicCanvasController> baseMechanicCanvas;  // optional
  std::shared_ptr<Group::LevelGroupHandler> _currentLevelHandler;
  bool _isFirstRun = false;
  bool _isLoop = false;
  bool _allwaysNextLevel = true;

 private:
  void LoadNewLevelGroup(const std::string& levelKey);
  void LoadLevel();
  void UnloadCurrentLevel();
  void LevelLoaded();
  void LevelComplete(bool isWin);
  void GroupComplete();
  void RequestNextGroup(const std::string& levelKey);

  std::unique_ptr<Orlix::GameData::PPSave::IntPlayerPrefsHandler> _levelGroupNumberHandler;
  std::string levelKey_;
  bool _isLevelLoaded = false;   // the current level has reported "loaded"
  bool _isLevelStarted = false;  // the current level has been started
};

}  // namespace Game::LifeCycle
