/*
 * Carries one level from creation to unloading and tells the mechanic when it has loaded and when
 * it has ended. The mechanic sets the canvas and subscribes before LC_SetLoadedCompleteState,
 * whose routine reports a frame later. The hint runs on its own timer from creation until the
 * start cancels it, and _isComplete lets only the first EndLevel through.
 */
#include "game/flow/BaseMechanicLevel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "game/common/DebugX.h"
#include "game/flow/BaseMechanicCanvasController.h"
#include "game/ui/GlobalCanvasController.h"
#include "game/ui/WinScreenUI.h"

namespace Game::LifeCycle {
namespace {
void Trace(const std::string& text) { DebugX::ColorMessage(text, Engine::Color::Cyan()); }
}  // namespace

void BaseMechanicLevel::VisitFields(Engine::FieldVisitor& v) {
  v.Field("tutorialObjectPrefab", tutorialObjectPrefab);
  v.Field("tutorialDelay", tutorialDelay);
  v.Field("finishScreenUIPrefab", finishScreenUIPrefab);
}

void BaseMechanicLevel::OnCreated() {
  Trace("GAME_CYCLE:: init level");
  OnLevelAwake();
  if (tutorialObjectPrefab.Get()) {
    Engine::Ref<BaseMechanicLevel> self = this;
    tutorialtween = Engine::Tweens().NewSequence();
    // The timer starts at creation, before the mechanic has passed in a canvas, so ShowHint looks
    // the canvas up when the delay ends and shows nothing if there is none.
    tutorialtween.Wait(tutorialDelay).ThenCall([self] {
      if (self) self->ShowHint();
    });
    tutorialtween.OwnedBy(*this);
  }
}

BaseMechanicCanvasController* BaseMechanicLevel::MechanicCanvas() const { return _mechanicCanvasController.Get(); }

void BaseMechanicLevel::ShowHint() {
  BaseMechanicCanvasController* canvas = MechanicCanvas();
  if (tutorialObjectPrefab.Get() && canvas) _tutorialObject = canvas->InstantiateTutorial(*tutorialObjectPrefab.Get());
}

Engine::Platform::IProgressManager& BaseMechanicLevel::Progress() {
  return Engine::Platform::ServiceHub::GameCore().ProgressManager();
}

void BaseMechanicLevel::HideHint() {
  // Stops a hint that is still pending: with a delay of 3 seconds and a start after 1, it never
  // appears. If it is already on screen, the next line removes it.
  Engine::KillIfAlive(tutorialtween);
  if (Engine::GameObject* hint = _tutorialObject.Get()) Engine::Destroy(hint);
  _tutorialObject = nullptr;
}

void BaseMechanicLevel::LC_SetMechanicCanvas(BaseMechanicCanvasController* canvasController) {
  _mechanicCanvasController = canvasController;
  OnSetCanvas(canvasController);
}

void BaseMechanicLevel::LC_SetLoadedCompleteState(bool isTutorialLevel) { StartRoutine(LoadedRoutine(isTutorialLevel)); }

Engine::Routine BaseMechanicLevel::LoadedRoutine(bool isFirstLevel) {
  // The wait gives the mechanic time to finish its setup, OnSpawnLevel included, before anyone
  // hears that the level has loaded.
  co_await Engine::Wait::NextFrame{};
  Trace("GAME_CYCLE:: level loaded");
  // Subscribers go first, so the mechanic has already marked the level as loaded and opened the
  // start screen when OnLevelLoaded runs.
  OnLevelLoadedHandler.Invoke();
  OnLevelLoaded(isFirstLevel);
}

void BaseMechanicLevel::LC_StartLevel() {
  Trace("GAME_CYCLE:: start level");
  OnStartLevel();
  HideHint();
}

void BaseMechanicLevel::EndLevel(bool isWin) {
  if (_isComplete) return;
  if (auto* global = Game::UI::GlobalCanvasController::InstObj()) global->HideLevelText();
  // Set before the screens, hook and event below, so an EndLevel call made from inside any of them
  // returns at once.
  _isComplete = true;
  Trace(std::string("GAME_CYCLE:: end level ") + (isWin ? "win" : "fail"));
  Engine::Component* screen = nullptr;
  if (BaseMechanicCanvasController* canvas = MechanicCanvas()) {
    if (isWin)
      screen = canvas->ShowFinishScreen(finishScreenUIPrefab.Get());
    else
      screen = canvas->ShowLoseScreen();
  }
  // The level's own hook runs before the event, because the event makes the mechanic move its
  // group position on and announce the result.
  OnEndLevel(isWin, screen);
  OnLevelCompleteHandler.Invoke(isWin);
}

void BaseMechanicLevel::LC_UnloadLevel() {
  Trace("GAME_CYCLE:: unload level");
  // Called while the level's object still exists, so the subclass can release what it holds.
  OnDestroyLevel();
  Engine::Destroy(&GetGameObject());
}

}  // namespace Game::LifeCycle
