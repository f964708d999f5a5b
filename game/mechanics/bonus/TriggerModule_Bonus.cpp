/*
 * Sorts trigger contacts by the other volume's tag and passes them on as events, fetching the
 * volume's component where an entry event carries one. Stage and enemy contacts also leave state
 * behind, _currentStage and _isInEnemy, which changes before the event goes out so that
 * subscribers read the new value. An entered volume that lacks the component its tag calls for is
 * reported and raises no entry event.
 */
#include "game/mechanics/bonus/TriggerModule_Bonus.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/common/DebugX.h"

namespace Game::Bonus {
namespace {
void Complain(const std::string& text) { DebugX::ColorMessage(text, DebugX::ErrorColor); }
}  // namespace

// Only subscribers go: the remembered stage and the enemy flag keep their values.
void TriggerModule_Bonus::Clear() {
  OnStageEnter.Clear();
  OnStageExit.Clear();
  OnFinish.Clear();
  OnEnterEnemy.Clear();
  OnExitEnemy.Clear();
  OnEnterSpeedUp.Clear();
  OnExitSpeedUp.Clear();
}

void TriggerModule_Bonus::OnTriggerEntered(Engine::Collider& other) {
  Engine::GameObject& volume = other.GetGameObject();
  if (volume.CompareTag("Stage")) EnterStage(volume);
  if (volume.CompareTag("Finish")) OnFinish.Invoke();
  if (volume.CompareTag("Enemy")) {
    _isInEnemy = true;
    OnEnterEnemy.Invoke();
  }
  if (volume.CompareTag("SpeedUp"))
    if (Game::Player::SpeedUpTrigger* zone = ZoneOf(volume)) OnEnterSpeedUp.Invoke(*zone);
}

void TriggerModule_Bonus::OnTriggerExited(Engine::Collider& other) {
  Engine::GameObject& volume = other.GetGameObject();
  if (volume.CompareTag("Stage"))
    if (Stage_Bonus* stage = _currentStage.Get()) OnStageExit.Invoke(*stage);
  if (volume.CompareTag("Enemy")) {
    _isInEnemy = false;
    OnExitEnemy.Invoke();
  }
  if (volume.CompareTag("SpeedUp")) {
    Game::Player::SpeedUpTrigger* zone = ZoneOf(volume);
    // A zone left before its entry was seen has no speed to give back; its 0
    // would stop the thief for good.
    if (zone && !zone->IsActive()) OnExitSpeedUp.Invoke(zone->OldSpeed());
  }
}

void TriggerModule_Bonus::EnterStage(Engine::GameObject& volume) {
  auto* stage = volume.GetComponent<Stage_Bonus>();
  if (!stage) {
    Complain("the volume " + volume.Name() + " is tagged Stage but has no Stage_Bonus");
    return;
  }
  _currentStage = stage;
  OnStageEnter.Invoke(*stage);
}

// Null comes back after the report, so callers test the result before they raise their event.
Game::Player::SpeedUpTrigger* TriggerModule_Bonus::ZoneOf(Engine::GameObject& volume) const {
  auto* zone = volume.GetComponent<Game::Player::SpeedUpTrigger>();
  if (!zone) Complain("the volume " + volume.Name() + " is tagged SpeedUp but has no SpeedUpTrigger");
  return zone;
}

}  // namespace Game::Bonus
