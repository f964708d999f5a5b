/*
 * Plays the route bar's clips and creates pickers under their parent. A missing bar, parent or
 * picker template is logged and that part skipped, so the rest of the canvas goes on working.
 */
#include "game/mechanics/disguise/MainMechanicCanvas.h"

#include "game/common/DebugX.h"
#include "game/common/Extansions.h"

namespace Game::Disguise {
namespace {
void Complain(const std::string& text) { DebugX::ColorMessage(text, DebugX::ErrorColor); }
}  // namespace

void MainMechanicCanvas::VisitFields(Engine::FieldVisitor& v) {
  BaseMechanicCanvasController::VisitFields(v);
  v.Field("baseButtonTemplate", baseButtonTemplate);
  v.Field("levelProcess", levelProcess);
  v.Field("proccessAnimation", proccessAnimation);
}

// On a loss the bar is left at the progress it had reached; the closing clip plays for either
// result.
void MainMechanicCanvas::OnShowFinishScreen(bool isWin) {
  if (isWin) {
    if (ProccessLevel_v2* bar = levelProcess.Get())
      bar->Finish();
    else
      Complain("the canvas " + GetGameObject().Name() + " has no route bar to finish");
  }
  Extansions::SafeAnimationPlay(proccessAnimation.Get(), "ProccessEnd");
}

// The template is checked first, so when both it and the parent are missing only the template is
// logged. Callers must be ready for null.
Engine::GameObject* MainMechanicCanvas::SpawnPicker(const Engine::Template* templatePrefab) {
  if (!templatePrefab) {
    Complain("a stage asked the canvas " + GetGameObject().Name() + " for a picker without a picker template");
    return nullptr;
  }
  Engine::Transform* row = baseButtonTemplate.Get();
  if (!row) {
    // Outside the canvas the picker could not be seen nor tapped.
    Complain("the canvas " + GetGameObject().Name() + " has no picker parent (baseButtonTemplate)");
    return nullptr;
  }
  return templatePrefab->Instantiate(row);
}

// The clip starts before the bar is looked up. MainMechanic passes a null thief when it has none.
void MainMechanicCanvas::InitStageProgress(Engine::Transform* playerTransform, Engine::Transform* endPoint) {
  Extansions::SafeAnimationPlay(proccessAnimation.Get(), "ProccessStart");
  if (ProccessLevel_v2* bar = levelProcess.Get())
    bar->Init(playerTransform, endPoint);
  else
    Complain("the canvas " + GetGameObject().Name() + " has no route bar");
}

void MainMechanicCanvas::StageComplete(int) {}

}  // namespace Game::Disguise
