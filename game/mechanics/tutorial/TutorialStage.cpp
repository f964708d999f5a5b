/*
 * Runs the tutorial's script as one coroutine that addresses the actors through events and the
 * player through the canvas. Init has to come first, since Activate refuses to start without the
 * canvas stored there. The tap handler does no more than set the flag `next`; the coroutine polls
 * that flag, and the guard's position, through predicates.
 */
#include "game/mechanics/tutorial/TutorialStage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/common/DebugX.h"
#include "game/mechanics/tutorial/TutorialCanvas.h"
#include "game/mechanics/tutorial/TutorialEnemy.h"

namespace Game::Tutorial {

void TutorialStage::VisitFields(Engine::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("enemy", enemy);
  v.Field("firstDelay", firstDelay);
}

void TutorialStage::Init(TutorialCanvas* canvas) {
  _canvas = canvas;
  if (canvas) canvas->OnButtonClick.Subscribe(this, &TutorialStage::Click);
  if (TutorialEnemy* guard = enemy.Get())
    guard->Init(*this);
  else
    DebugX::ColorMessage("the tutorial stage " + GetGameObject().Name() +
                             " has no guard (TutorialStage.enemy): its step 2 does not wait for one",
                         DebugX::ErrorColor);
}

void TutorialStage::Activate() {
  // This blocks a second start during the script; an entry after its end starts it afresh.
  if (IsRunning()) return;  // the thief came back into the volume mid-script
  if (!_canvas.Get()) {
    DebugX::ColorMessage("the tutorial stage " + GetGameObject().Name() + " has no tutorial canvas: no script",
                         DebugX::ErrorColor);
    return;
  }
  _script = StartRoutine(ProccessCorrutine());
}

// The handle is null before the first start, and there may be no current runtime to ask; both
// count as not running.
bool TutorialStage::IsRunning() const {
  Engine::Runtime* runtime = Engine::Runtime::TryCurrent();
  return !_script.IsNull() && runtime && runtime->Routines().IsRunning(_script);
}

void TutorialStage::Click() { next = true; }

Engine::Routine TutorialStage::ProccessCorrutine() {
  OnStartStage.Invoke();
  // Drops a tap made before the script began, which would otherwise end step 1 as soon as it is
  // announced.
  next = false;
  // The first hint shows at once; its step is announced after the delay.
  if (TutorialCanvas* canvas = _canvas.Get()) canvas->SetProcessStep(1, true);
  // The thief keeps walking meanwhile: with the defaults of 0.8 seconds and speed 5 it gets 4
  // units further before step 1 stops it.
  co_await Engine::Wait::Seconds{firstDelay};
  OnProccessStep.Invoke(1);
  auto waitingForTap = [this] { return !next; };
  co_await Engine::Wait::While{waitingForTap};
  // Named, not written in the co_await expressions: see Wait::Condition.
  const std::function<bool()> guardAway = [this] { return !GuardIsOnPlace(); };
  const std::function<bool()> noTap = [this] { return !next; };
  co_await SetStepByEvent(2, false, guardAway);
  // The tap that ended step 1 left this true, and further taps may have come during step 2;
  // without the reset step 3 would end at once.
  next = false;
  co_await SetStepByEvent(3, true, noTap);
  co_await SetStepByTime(4, false, 0);
  OnComplete.Invoke();
}

Engine::Routine TutorialStage::SetStepByEvent(int numOfStep, bool buttonIsActive,
                                              const std::function<bool()>& predicate) {
  ShowStep(numOfStep, buttonIsActive);
  co_await Engine::Wait::While{predicate};
}

Engine::Routine TutorialStage::SetStepByTime(int numOfStep, bool buttonIsActive, float timeToAwait) {
  ShowStep(numOfStep, buttonIsActive);
  co_await Engine::Wait::Seconds{timeToAwait};
}

void TutorialStage::ShowStep(int numOfStep, bool buttonIsActive) {
  // The hint first: the actors react once it has started.
  if (TutorialCanvas* canvas = _canvas.Get()) canvas->SetProcessStep(numOfStep, buttonIsActive);
  OnProccessStep.Invoke(numOfStep);
}

bool TutorialStage::GuardIsOnPlace() const {
  // Without a guard there is nobody to wait for.
  TutorialEnemy* guard = enemy.Get();
  return !guard || guard->IsOnPlace();
}

}  // namespace Game::Tutorial
