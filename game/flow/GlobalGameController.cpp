/*
 * Ties the life-cycle module's events to the stored level number, the canvas and the scene light.
 * Control runs in a loop: the module reports a loaded level and later its end, then
 * EndGameIteration, called from outside, waits half a second and asks the module for the next
 * level. OnFirstFrame has to come first, as it sets the module pointer and creates the level
 * number handler that LevelCompleted uses without a test.
 */
#include "game/flow/GlobalGameController.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "game/analytics/Analytics.h"
#include "game/common/DebugX.h"
#include "game/common/TextForm.h"
#include "game/ui/GlobalCanvasController.h"

namespace Game {
namespace {
struct Statics {
  Engine::Ref<GlobalGameController> instance;
};
void Trace(const std::string& text) { DebugX::ColorMessage(text, Engine::Color::Yellow()); }
}  // namespace

// Tests for a current runtime first, so a call made outside one gets null instead of reaching for
// per-runtime storage.
GlobalGameController* GlobalGameController::InstObj() {
  return Engine::Runtime::TryCurrent() ? Engine::PerRuntime<Statics>().instance.Get() : nullptr;
}

void GlobalGameController::VisitFields(Engine::FieldVisitor& v) {
  v.Field("mainWithBonusMechanicModule", mainWithBonusMechanicModule);
  v.Field("lightTransform", lightTransform);
}

void GlobalGameController::OnFirstFrame() {
  _lifeCycleModule = &mainWithBonusMechanicModule;
  _lifeCycleModule->SetOwner(*this);
  // The tutorial mechanic's spawn, reached from the module's OnInit, raises OnLoadTutorialGame on
  // the spot, so both light handlers are in place before Init().
  mainWithBonusMechanicModule.OnLoadTutorialGame.Subscribe(this, &GlobalGameController::StartRotateLight);
  mainWithBonusMechanicModule.OnStartTutorialGame.Subscribe(this, &GlobalGameController::ResetLightRotate);
  Trace("GAME_CYCLE:: START GAME");
  Engine::PerRuntime<Statics>().instance = this;
  _levelNumberDataHandler = std::make_unique<Orlix::GameData::PPSave::IntPlayerPrefsHandler>("LevelNumber", 1);
  Orlix::Analytic::Analytics::Tesmio_Init(_levelNumberDataHandler->Value());
  _lifeCycleModule->Init();
  _lifeCycleModule->OnLoaded.Subscribe(this, &GlobalGameController::LevelLoaded);
  _lifeCycleModule->OnStartGame.Subscribe([this] { StartGame(); }, this);
  _lifeCycleModule->OnFinishGame.Subscribe(this, &GlobalGameController::LevelCompleted);
}

int GlobalGameController::CurrentLevelNumber() const {
  // Before the first frame there is no handler; 1 matches the default the handler is given.
  return _levelNumberDataHandler ? _levelNumberDataHandler->Value() : 1;
}

void GlobalGameController::StartRotateLight(Engine::Vector3 rotation) {
  Engine::Log::Info(TextForm::Of(rotation));
  Engine::Transform* light = lightTransform.Get();
  if (!light) return;
  // Kept before the overwrite below, since ResetLightRotate turns the light back to this value.
  _startLightRotation = light->LocalEulerAngles();
  light->SetLocalEulerAngles(rotation);
}

void GlobalGameController::ResetLightRotate(float duration) {
  if (Engine::Transform* light = lightTransform.Get()) Engine::LocalRotateTo(*light, _startLightRotation, duration);
}

void GlobalGameController::LevelLoaded(bool isFirstLaunch) {
  Trace("GAME_CYCLE:: LOADED NEW MECHANIC");
  auto* canvas = UI::GlobalCanvasController::InstObj();
  if (!canvas) return;
  // On later launches the caption takes all three numbers. With MainWithBonusModule and a main
  // group of 3 levels the count shown is 4, the bonus level included.
  if (!isFirstLaunch)
    canvas->SetLevelProgressInfo(CurrentLevelNumber(), _lifeCycleModule->GetLevelCount(),
                                 _lifeCycleModule->GetCurrentLevelIndex());
  canvas->ShowScreen();
}

void GlobalGameController::LevelCompleted(bool isWin) {
  Trace(std::string("GAME_CYCLE:: MECHANIC LEVEL ") + (isWin ? "COMPLETE" : "FAIL"));
  // A win at level 4 stores 5, which CurrentLevelNumber gives from then on; a loss leaves the
  // number as it is.
  if (isWin) _levelNumberDataHandler->AssignValue(_levelNumberDataHandler->Value() + 1);
}

void GlobalGameController::EndGameIteration() {
  Trace("GAME_CYCLE:: END GAME ITERATION");
  if (auto* canvas = UI::GlobalCanvasController::InstObj()) canvas->HideScreen();
  // The callback runs half a second later and captures this reference rather than the raw pointer,
  // so it can test whether the controller still exists.
  Engine::Ref<GlobalGameController> self = this;
  Engine::Sequence next = Engine::Tweens().NewSequence();
  next.Wait(0.5f).ThenCall([self] {
    // This sequence is killed too; keep what the rest needs on the stack.
    GlobalGameController* controller = self.Get();
    if (!controller) return;
    // Comes before LoadNext(), so that tweens started by the next level are not killed with the
    // old ones.
    Engine::Tweens().KillAllExcept({"DontKill"});
    if (controller->_lifeCycleModule) controller->_lifeCycleModule->LoadNext();
  });
}

}  // namespace Game
