/*
 * Runs a stage between two parties: the watcher, whose events arrive through the subscriptions
 * made in SetCanvasControl, and the thief, who is reached through the StageHandler that Activate
 * creates. SetCanvasControl has to come before Activate, or there is no canvas to show a picker
 * and no watcher event is heard. Ending only hides the picker; completion is reported when the
 * handler ends, and a failure recorded before that suppresses it.
 */
#include "game/mechanics/disguise/Stage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/common/DebugX.h"
#include "game/mechanics/disguise/IStageCanvasControll.h"

namespace Game::Disguise {

using Game::Watchers::TypeCreature;

void Stage::VisitFields(Engine::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("nextStagePosition", nextStagePosition);
  v.Field("buttonsTemplatePrefab", buttonsTemplatePrefab);
  v.Field("stageObjects", stageObjects);
  v.Field("enemy", enemy);
}

void Stage::SetCanvasControl(IStageCanvasControll* canvasControllerInterface) {
  _canvasControllerInterface = dynamic_cast<Engine::Component*>(canvasControllerInterface);
  Game::Watchers::Enemy* watcher = enemy.Get();
  if (!watcher) {
    Complain("has no watcher (Stage.enemy): it can neither fail nor end by a knock-out");
    return;
  }
  watcher->OnFindPlayer.Subscribe(this, &Stage::ReadyFailStage);
  watcher->OnReadyKillPlayer.Subscribe(this, &Stage::StageFail);
  watcher->OnDead.Subscribe(this, &Stage::EndStage);
}

void Stage::OnDestroyed() {
  // The picker lives under the canvas, which outlives levels. One still
  // showing (the thief was caught at another stage) or still waiting to
  // remove itself (a level change kills that wait with the other tweens)
  // would otherwise stay there for good.
  if (Engine::GameObject* picker = _pickerObject.Get()) Engine::Destroy(picker);
}

IStageCanvasControll* Stage::CanvasControl() const {
  return dynamic_cast<IStageCanvasControll*>(_canvasControllerInterface.Get());
}

std::shared_ptr<StageHandler> Stage::Activate() {
  if (!_isActive || _isInitialized) return nullptr;
  // _isEndStage is already set here if the watcher's OnDead came before the thief did; the stage
  // then activates without announcing a start.
  if (!_isEndStage) OnStartStage.Invoke();

  if (IStageCanvasControll* canvas = CanvasControl())
    buttonSpawnTemplate = canvas->GetProgressController(buttonsTemplatePrefab, ButtonIcons());
  if (ProcessTemplate* picker = buttonSpawnTemplate.Get()) _pickerObject = &picker->GetGameObject();
  else
    Complain("activated without a mechanic canvas: no disguise picker is shown");

  stageHandler =
      std::make_shared<StageHandler>(enemy.Get(), nextStagePosition.Get(), Disguises(), buttonSpawnTemplate.Get());
  stageHandler->OnEndStage.Subscribe(this, &Stage::StageComplete);

  _isInitialized = true;
  // The search starts last because the watcher's events are passed on through stageHandler; raised
  // any earlier, they would find no handler to tell.
  if (Game::Watchers::Enemy* watcher = enemy.Get())
    watcher->StartSearch();
  else
    Complain("activated without a watcher (Stage.enemy)");
  return stageHandler;
}

void Stage::StageComplete() {
  // A stage that failed has been reported as failed; it is never reported as
  // passed on top of that (the thief may still leave the volume afterwards).
  if (_isFailStage) {
    Engine::Log::Info("stage " + GetGameObject().Name() + " ended after it had failed: not completed");
    return;
  }
  OnStageComplete.Invoke(this);
  OnComplete.Invoke();
  // If OnDead came first, HideButtons has already cleared this reference. Leaving the volume with
  // the watcher still standing is the case that completes the picker here.
  if (ProcessTemplate* picker = buttonSpawnTemplate.Get()) {
    picker->Complete();
    // Completed once: a later HideButtons has nothing left to complete.
    buttonSpawnTemplate = nullptr;
  }
}

void Stage::StageFail(TypeCreature typeCreature) {
  if (_isFailStage) return;
  // Set before OnFail is raised, so a subscriber that ends the handler in response already meets
  // the failed branch of StageComplete.
  _isFailStage = true;
  OnFail.Invoke();
  if (!_isEndStage) {
    // Also turns a later OnDead into a no-op in EndStage.
    _isEndStage = true;
    HideButtons();
  }
  if (stageHandler)
    stageHandler->SetFailStage(typeCreature);
  else
    Complain("failed before the thief entered it: no thief to tell");
}

void Stage::EndStage() {
  if (_isEndStage) return;
  _isEndStage = true;
  HideButtons();
}

// Only passes the sighting on: no flag changes, so the stage can still be completed or fail
// afterwards.
void Stage::ReadyFailStage(TypeCreature typeCreature) {
  if (stageHandler)
    stageHandler->SetFoundPlayer(typeCreature);
  else
    Complain("its watcher found the thief before the thief entered it: no thief to tell");
}

void Stage::HideButtons() {
  // Before activation this returns with _isActive still true, which is why an early EndStage does
  // not block a later Activate.
  if (!_isActive || !_isInitialized) return;
  Engine::Log::Info("HIDE BUTOTONS");
  _isActive = false;
  if (ProcessTemplate* picker = buttonSpawnTemplate.Get()) picker->Complete();
  buttonSpawnTemplate = nullptr;
}

void Stage::Test() {
  Engine::Log::Info("TEST");
  // The stage keeps its own share of the handler, so dropping the result does not destroy it. The
  // thief's real entry afterwards gets null.
  Activate();
}

// Must keep the same order and length as Disguises: element 2 of both lists comes from
// stageObjects[2], and the button index selects the disguise.
std::vector<SpriteSettings> Stage::ButtonIcons() const {
  std::vector<SpriteSettings> icons;
  icons.reserve(stageObjects.size());
  for (const StageObjectInfo& option : stageObjects) icons.push_back(option.TransformationObjectIcon());
  return icons;
}

std::vector<StageObject> Stage::Disguises() const {
  std::vector<StageObject> disguises;
  disguises.reserve(stageObjects.size());
  for (const StageObjectInfo& option : stageObjects) disguises.push_back(option.TransformationObject());
  return disguises;
}

void Stage::Complain(const std::string& text) const {
  DebugX::ColorMessage("stage " + GetGameObject().Name() + " " + text, DebugX::ErrorColor);
}

}  // namespace Game::Disguise
