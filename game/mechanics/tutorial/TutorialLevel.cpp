/*
 * Connects the stages to the canvas and turns level and stage events into progress reports.
 * OnSetCanvas prepares each stage that is present and subscribes to its start and completion,
 * which then run the same two reporting methods as the level's own start and win.
 */
#include "game/mechanics/tutorial/TutorialLevel.h"

#include "engine/core/GameObject.h"
#include "game/common/DebugX.h"
#include "game/mechanics/tutorial/TutorialCanvas.h"

namespace Game::Tutorial {

void TutorialLevel::VisitFields(Engine::FieldVisitor& v) {
  BaseMechanicLevel::VisitFields(v);
  v.Field("stages", stages);
}

void TutorialLevel::OnSetCanvas(Game::LifeCycle::BaseMechanicCanvasController* canvasController) {
  auto* canvas = dynamic_cast<TutorialCanvas*>(canvasController);
  if (!canvas)
    DebugX::ColorMessage("the tutorial level " + GetGameObject().Name() +
                             " is not under a TutorialCanvas: its stages cannot run their script",
                         DebugX::ErrorColor);
  // Runs even when the cast failed: the stages then receive a null canvas, and their events are
  // still subscribed.
  for (const Engine::Ref<TutorialStage>& ref : stages) {
    TutorialStage* stage = ref.Get();
    if (!stage) continue;
    // Init comes before the subscriptions, so an event raised during it would not be reported.
    stage->Init(canvas);
    stage->OnStartStage.Subscribe(this, &TutorialLevel::StartStage);
    stage->OnComplete.Subscribe(this, &TutorialLevel::StageComplete);
  }
}

void TutorialLevel::OnStartLevel() {
  StartStage();
  StageComplete();
}

void TutorialLevel::OnEndLevel(bool isWin, Engine::Component*) {
  // A lost level reports nothing.
  if (isWin) StageComplete();
}

void TutorialLevel::StartStage() { Progress().StartStage(kCurrentStage); }

void TutorialLevel::StageComplete() { Progress().CompleteStage(kLevelSize, kNoScore, kCurrentStage); }

}  // namespace Game::Tutorial
