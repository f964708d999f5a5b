/*
 * Sorts the thief's trigger contacts by the other volume's tag and passes them on as events, so
 * the character itself deals with no tags. Entering a stage and crossing a speed zone also need
 * the matching component on the volume; when it is missing, a message is logged and no event is
 * raised.
 */
#include "game/mechanics/tutorial/TutorialTriggerModule.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/common/DebugX.h"
#include "game/mechanics/tutorial/TutorialStage.h"

namespace Game::Tutorial {
namespace {
void Complain(const std::string& text) { DebugX::ColorMessage(text, DebugX::ErrorColor); }
}  // namespace

TutorialStage* TutorialTriggerModule::CurrentStage() const { return _currentStage.Get(); }

void TutorialTriggerModule::OnTriggerEntered(Engine::Collider& other) {
  Engine::GameObject& volume = other.GetGameObject();
  if (volume.CompareTag("Stage")) {
    EnterStage(volume);
  } else if (volume.CompareTag("Finish")) {
    OnFinish.Invoke();
  } else if (volume.CompareTag("SpeedUp")) {
    if (Game::Player::SpeedUpTrigger* zone = ZoneOf(volume)) OnEnterSpeedUp.Invoke(*zone);
  }
}

void TutorialTriggerModule::OnTriggerExited(Engine::Collider& other) {
  Engine::GameObject& volume = other.GetGameObject();
  if (volume.CompareTag("Stage")) {
    // The stage comes from the last entry, not from this volume, and it is not cleared here, so
    // CurrentStage still answers after the thief has left.
    if (TutorialStage* stage = _currentStage.Get()) OnStageExit.Invoke(*stage);
  } else if (volume.CompareTag("SpeedUp")) {
    ExitSpeedUp(volume);
  }
}

void TutorialTriggerModule::EnterStage(Engine::GameObject& volume) {
  auto* stage = volume.GetComponent<TutorialStage>();
  if (!stage) {
    Complain("the volume " + volume.Name() + " is tagged Stage but has no TutorialStage");
    return;
  }
  // Set before the event, so a listener that asks CurrentStage already gets the new stage.
  _currentStage = stage;
  // The thief subscribes to the steps here, before the script announces any.
  OnStageEnter.Invoke(*stage);
  stage->Activate();
}

void TutorialTriggerModule::ExitSpeedUp(Engine::GameObject& volume) {
  Game::Player::SpeedUpTrigger* zone = ZoneOf(volume);
  if (!zone) return;
  // A zone left without its entry having been seen has no speed to give
  // back; its 0 would stop the thief for good.
  if (zone->IsActive()) {
    Complain("the speed zone " + volume.Name() + " was left before it took the thief's speed: speed kept");
    return;
  }
  // The zone itself carries the earlier speed, since this module stores none: a thief that came in
  // at 5 is handed 5 again.
  OnExitSpeedUp.Invoke(zone->OldSpeed());
}

Game::Player::SpeedUpTrigger* TutorialTriggerModule::ZoneOf(Engine::GameObject& volume) const {
  auto* zone = volume.GetComponent<Game::Player::SpeedUpTrigger>();
  if (!zone) Complain("the volume " + volume.Name() + " is tagged SpeedUp but has no SpeedUpTrigger");
  return zone;
}

}  // namespace Game::Tutorial
