#pragma once
// TutorialStage: the tutorial's scripted stage, on an object with a trigger
// volume tagged "Stage". The thief walking in starts its script, a routine
// of four numbered steps; each step first shows its hint on the canvas
// ("ProccessStep_<n>", with the tap button active or not), then announces
// its number through OnProccessStep:
//   1  after firstDelay; ends with a tap (one made during the delay counts)
//   2  ends when the guard is back in place (TutorialEnemy::IsOnPlace)
//   3  ends with a new tap
//   4  ends one frame later; then OnComplete
// No step has a time-out. The script does not end the level: the thief
// walks on to the finish.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Game::Tutorial {

class TutorialCanvas;
class TutorialEnemy;

class TutorialStage : public Engine::Component {
 public:
  // Authoring data.
  Engine::Ref<TutorialEnemy> enemy;
  float firstDelay = 0.8f;  // seconds from the script's start to step 1

  Engine::Event<> OnComplete;          // the script has finished
  Engine::Event<> OnStartStage;        // the script has started
  Engine::Event<int> OnProccessStep;   // a step (1 to 4) has begun

  void VisitFields(Engine::FieldVisitor& v) override;

  // Remembers the canvas, listens to its tap button and readies the guard.
  void Init(TutorialCanvas* canvas);
  // Starts the script (the thief entered the stage's volume). Ignored while
  // the script is already running, and without a canvas to show it on.
  void Activate();

  // Whether the script is under way (it stops with the stage's object).
  bool IsRunning() const;

 private:
  void Click();
  Engine::Routine ProccessCorrutine();
  // Shows step `numOfStep` and announces it, then waits while `predicate`
  // holds. The predicate is the caller's and must outlive the wait.
  Engine::Routine SetStepByEvent(int numOfStep, bool buttonIsActive, const std::function<bool()>& predicate);
  // Shows step `numOfStep` and announces it, then waits `timeToAwait` seconds
  // (0: until the next frame).
  Engine::Routine SetStepByTime(int numOfStep, bool buttonIsActive, float timeToAwait);
  void ShowStep(int numOfStep, bool buttonIsActive);
  bool GuardIsOnPlace() const;

  Engine::Ref<TutorialCanvas> _canvas;
  bool next = false;  // a tap arrived; cleared before each wait for a tap
  Engine::RoutineHandle _script;
};

}  // namespace Game::Tutorial
