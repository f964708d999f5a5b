/*
 * Hands the balance to the stages and translates their events into calls on the progress manager.
 * OnSetCanvas does the wiring, so it has to come before the thief enters a stage. The start and a
 * win also report through the same helpers that the stages use.
 */
#include "game/mechanics/bonus/Level_Bonus.h"

#include "game/common/DebugX.h"
#include "game/mechanics/bonus/BonusMechanicCanves.h"

namespace Game::Bonus {

void Level_Bonus::VisitFields(Engine::FieldVisitor& v) {
  BaseMechanicLevel::VisitFields(v);
  v.Field("stages", stages);
  v.Field("endPoint", endPoint);
}

void Level_Bonus::OnSetCanvas(Game::LifeCycle::BaseMechanicCanvasController* canvasController) {
  auto* canvas = dynamic_cast<BonusMechanicCanves*>(canvasController);
  if (!canvas)
    DebugX::ColorMessage("the bonus level " + GetGameObject().Name() + " was given a canvas that is no BonusMechanicCanves: "
                         "its targets pay to the global balance",
                         DebugX::ErrorColor);
  Game::Metagame::PlayerMoneyController* balance = canvas ? canvas->PlayerMoneyController() : nullptr;
  for (const Engine::Ref<Stage_Bonus>& ref : stages) {
    Stage_Bonus* stage = ref.Get();
    // An empty entry gets no wiring but still counts in StagesCount(), and so in the level size
    // reported.
    if (!stage) continue;
    stage->Init(balance);
    stage->OnComplete.Subscribe(this, &Level_Bonus::StageComplete);
    stage->OnFail.Subscribe(this, &Level_Bonus::StageFail);
    stage->OnStartStage.Subscribe(this, &Level_Bonus::StartStage);
  }
}

void Level_Bonus::OnStartLevel() {
  // This pair is reported at once, before any stage is entered.
  StartStage();
  StageComplete();
}

void Level_Bonus::OnEndLevel(bool isWin, Engine::Component*) {
  if (isWin) StageComplete();
}

void Level_Bonus::StartStage() { Progress().StartStage(kCurrentStage); }

// With 4 stages each completion reports a level size of 7.
void Level_Bonus::StageComplete() { Progress().CompleteStage(StagesCount() + 3, kNoScore, kCurrentStage); }

void Level_Bonus::StageFail() {
  Engine::Platform::IProgressManager& progress = Progress();
  // Read before FailStage, so the override does not depend on what that call does to the counter:
  // a failure at 4 leaves it at 5.
  const int stage = progress.GetCurrentStage();
  progress.FailStage(kNoScore, kCurrentStage);
  progress.OverrideStage(stage + 1);
}

}  // namespace Game::Bonus
