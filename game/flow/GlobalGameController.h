#pragma once
// GlobalGameController: the entry point of the game's own logic, alive for the
// whole run. On its first frame it starts the life-cycle module; then it fills
// the level caption when a level has loaded, counts won levels, and when the
// player leaves a result screen closes the curtain, clears running tweens
// (all but those tagged "DontKill") and asks the module for the next level.
// It also turns the scene's main light for the first-run tutorial.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/flow/MainWithBonusModule.h"
#include "game/gamedata/IntPlayerPrefsHandler.h"

namespace Game {

class GlobalGameController : public Engine::Component {
 public:
  LifeCycle::Module::MainWithBonusModule mainWithBonusMechanicModule;
  Engine::Ref<Engine::Transform> lightTransform;

  // The running instance (per runtime), set on the first frame.
  static GlobalGameController* InstObj();

  void VisitFields(Engine::FieldVisitor& v) override;
  void OnFirstFrame() override;

  // The level number: 1-based, one more for every won level of any mechanic.
  int CurrentLevelNumber() const;

  void StartRotateLight(Engine::Vector3 rotation);
  void ResetLightRotate(float duration);
  void LevelLoaded(bool isFirstLaunch);
  void StartGame() {}
  void LevelCompleted(bool isWin);
  // Called by the win and lose screens when the player leaves them.
  void EndGameIteration();


 private:
  LifeCycle::BaseLifeCycleModule* _lifeCycleModule = nullptr;
  std::unique_ptr<Orlix::GameData::PPSave::IntPlayerPrefsHandler> _levelNumberDataHandler;
  Engine::Vector3 _startLightRotation;
};

}  // namespace Game
