#include "game/mechanics/disguise/TriggerModule.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/common/DebugX.h"
#include "game/mechanics/disguise/Stage.h"

namespace Game::Player {
namespace {
void Complain(const std::string& text) { DebugX::ColorMessage(text, DebugX::ErrorColor); }
}  // namespace

void TriggerModule::Clear() {
  OnStageEnter.Clear();
  OnStageExit.Clear();
  OnFinish.Clear();
  OnEnterSpeedUp.Clear();
  OnExitSpeedUp.Clear();
  // The handler belongs to the level that is going: a stage volume of the
  // next level must not end it.
  _currentStage.reset();
}

void TriggerModule::OnTriggerEntered(Engine::Collider& other) {
  Engine::GameObject& volume = other.GetGameObject();
  if (volume.CompareTag("Stage")) EnterStage(volume);
  if (volume.CompareTag("Finish")) OnFinish.Invoke();
  if (volume.CompareTag("SpeedUp")) EnterSpeedUp(volume);
}

void TriggerModule::OnTriggerExited(Engine::Collider& other) {
  Engine::GameObject& volume = other.GetGameObject();
  if (volume.CompareTag("Stage") && _currentStage) {
    // Held for the call: a subscriber may clear this module meanwhile.
    std::shared_ptr<Game::Disguise::StageHandler> current = _currentStage;
    OnStageExit.Invoke(*current);
  }
  if (volume.CompareTag("SpeedUp")) ExitSpeedUp(volume);
}

void TriggerModule::EnterStage(Engine::GameObject& volume) {
  auto* stage = volume.GetComponent<Game::Disguise::Stage>();
  if (!stage) {
    Complain("the volume " + volume.Name() + " is tagged Stage but has no Stage");
    return;
  }
  std::shared_ptr<Game::Disguise::StageHandler> handler = stage->Activate();
  if (!handler) return;
  _currentStage = handler;
  OnStageEnter.Invoke(*handler);
}

void TriggerModule::EnterSpeedUp(Engine::GameObject& volume) {
  if (SpeedUpTrigger* zone = ZoneOf(volume)) OnEnterSpeedUp.Invoke(*zone);
}

void TriggerModule::ExitSpeedUp(Engine::GameObject& volume) {
  SpeedUpTrigger* zone = ZoneOf(volume);
  if (!zone) return;
  // A zone left without its entry having been seen has no speed to give
  // back; restoring its 0 would stop the thief for good.
  if (zone->IsActive()) {
    Complain("the speed zone " + volume.Name() + " was left before it took the thief's speed: speed kept");
    return;
  }
  OnExitSpeedUp.Invoke(zone->OldSpeed());
}

SpeedUpTrigger* TriggerModule::ZoneOf(Engine::GameObject& volume) const {
  auto* zone = volume.GetComponent<SpeedUpTrigger>();
  if (!zone) Complain("the volume " + volume.Name() + " is tagged SpeedUp but has no SpeedUpTrigger");
  return zone;
}

}  // namespace Game::Player
