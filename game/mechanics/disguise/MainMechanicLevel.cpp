/*
 * Turns stage events into two separate streams: reports to the progress manager, linked in
 * OnSetCanvas, and numbered notices to listeners, linked in OnLevelLoaded. One StageComplete
 * overload serves each stream. Empty entries in the stage list are not subscribed to, yet they
 * still count in its size and numbering.
 */
#include "game/mechanics/disguise/MainMechanicLevel.h"

#include <algorithm>

#include "game/common/DebugX.h"
#include "game/mechanics/disguise/MainMechanicCanvas.h"
#include "game/ui/WinScreenUI.h"

namespace Game::Disguise {

void MainMechanicLevel::VisitFields(Engine::FieldVisitor& v) {
  BaseMechanicLevel::VisitFields(v);
  v.Field("stages", stages);
  v.Field("endPoint", endPoint);
  v.Field("moneyFromComplete", moneyFromComplete);
}

void MainMechanicLevel::OnSetCanvas(Game::LifeCycle::BaseMechanicCanvasController* canvasController) {
  auto* canvas = dynamic_cast<MainMechanicCanvas*>(canvasController);
  for (const Engine::Ref<Stage>& ref : stages) {
    Stage* stage = ref.Get();
    if (!stage) continue;
    stage->SetCanvasControl(canvas);
    stage->OnStartStage.Subscribe(this, &MainMechanicLevel::StartStage);
    // The cast picks the overload without arguments, which only reports progress; the one taking a
    // Stage* numbers the stage instead.
    stage->OnComplete.Subscribe(this, static_cast<void (MainMechanicLevel::*)()>(&MainMechanicLevel::StageComplete));
    stage->OnFail.Subscribe(this, &MainMechanicLevel::StageFail);
  }
}

void MainMechanicLevel::OnLevelLoaded(bool) {
  for (const Engine::Ref<Stage>& ref : stages)
    if (Stage* stage = ref.Get())
      stage->OnStageComplete.Subscribe(this, static_cast<void (MainMechanicLevel::*)(Stage*)>(&MainMechanicLevel::StageComplete));
}

void MainMechanicLevel::OnStartLevel() {
  StartStage();
  StageComplete();
}

void MainMechanicLevel::OnEndLevel(bool isWin, Engine::Component* endScreen) {
  if (!isWin) return;
  // Sent before the screen is checked, so a win is reported even when no win screen can show its
  // coins.
  StageComplete();
  if (auto* win = dynamic_cast<Game::UI::Screen::WinScreenUI*>(endScreen))
    win->SetCoinsCount(moneyFromComplete);
  else
    DebugX::ColorMessage("the level " + GetGameObject().Name() + " was won without a win screen for its coins",
                         DebugX::ErrorColor);
}

void MainMechanicLevel::StartStage() { Progress().StartStage(kCurrentStage); }

// With 4 stages the size sent is 4 + 3 = 7.
void MainMechanicLevel::StageComplete() { Progress().CompleteStage(StagesCount() + 3, kNoScore, kCurrentStage); }

void MainMechanicLevel::StageFail() {
  Engine::Platform::IProgressManager& progress = Progress();
  // The failure goes out before the counter is reset, so it is reported for the stage that failed.
  progress.FailStage(kNoScore, kCurrentStage);
  progress.OverrideStage(0);
}

void MainMechanicLevel::StageComplete(Stage* completedStage) {
  // Stages are matched by pointer: one found at index 2 is announced as 3, and one listed twice
  // gets its first position.
  auto found = std::find_if(stages.begin(), stages.end(), [&](const Engine::Ref<Stage>& s) { return s.Get() == completedStage; });
  if (found == stages.end()) {
    // A stage of another level (or none): it has no number here.
    DebugX::ColorMessage("the level " + GetGameObject().Name() + " was told of a stage not in its list", DebugX::ErrorColor);
    return;
  }
  OnStageComplete.Invoke(static_cast<int>(found - stages.begin()) + 1);
}

}  // namespace Game::Disguise
