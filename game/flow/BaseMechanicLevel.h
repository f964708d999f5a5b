#pragma once
// BaseMechanicLevel: the root component of every level template. It reports
// its creation, its loading (one frame after creation), its start and its end,
// ends only once, shows an optional delayed hint, and asks the mechanic's
// canvas for the right result screen.
//
// Life: Created -> Loaded (one frame later) -> Started (start click) ->
// Ended -> Unloaded (destroyed). A level may end without having started;
// later EndLevel calls are ignored.
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/platform/ServiceHub.h"
#include "engine/tween/Sequence.h"

namespace Game::LifeCycle {

class BaseMechanicCanvasController;

class BaseMechanicLevel : public Engine::Component {
 public:
  // Authoring data.
  Engine::AssetRef<Engine::Template> tutorialObjectPrefab;  // optional hint
  float tutorialDelay = 0;                                  // seconds from creation to the hint
  Engine::AssetRef<Engine::Template> finishScreenUIPrefab;  // root carries a WinScreenUI

  Engine::Event<> OnLevelLoadedHandler;
  Engine::Event<bool> OnLevelCompleteHandler;

  void VisitFields(Engine::FieldVisitor& v) override;
  void OnCreated() override;

  void LC_SetMechanicCanvas(BaseMechanicCanvasController* canvasController);
  // Starts the loaded routine: one frame later "level loaded" is reported.
  void LC_SetLoadedCompleteState(bool isTutorialLevel);
  void LC_StartLevel();
  // Ends the level once: result screen, OnEndLevel, OnLevelCompleteHandler.
  void EndLevel(bool isWin);
  // OnDestroyLevel, then the level's object is destroyed (end of frame).
  void LC_UnloadLevel();

  bool IsComplete() const { return _isComplete; }

 protected:
  virtual void OnLevelAwake() = 0;
  virtual void OnSetCanvas(BaseMechanicCanvasController* canvasController) = 0;
  virtual void OnLevelLoaded(bool isFirstLevel) = 0;
  virtual void OnStartLevel() = 0;
  // endScreen: the WinScreenUI or LoseScreenUI just created, or null without a canvas.
  virtual void OnEndLevel(bool isWin, Engine::Component* endScreen) = 0;
  virtual void OnDestroyLevel() = 0;

  BaseMechanicCanvasController* MechanicCanvas() const;

  // Where a level's stage progress is reported (the publisher services' manager),
  // and the values its reports pass for "the current stage" and "no score".
  static Engine::Platform::IProgressManager& Progress();
  static constexpr int kCurrentStage = -1;
  static constexpr int kNoScore = -1;

  Engine::Ref<BaseMechanicCanvasController> _mechanicCanvasController;

 private:
  Engine::Routine LoadedRoutine(bool isFirstLevel);
  void ShowHint();
  void HideHint();

  Engine::Ref<Engine::GameObject> _tutorialObject;
  Engine::Sequence tutorialtween;
  bool _isComplete = false;
};

}  // namespace Game::LifeCycle
