/*
 * Switches a character between walking, with the agent on and the obstacle off, and standing, with
 * the reverse. _isMove changes as soon as a walk is asked for, while the agent follows through a
 * delayed routine; _startMoveCoroutine marks a start still waiting. Init must come before Move,
 * because the routine runs on the master.
 */
#include "game/mechanics/disguise/NavMeshMoveModule.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "game/common/DebugX.h"

namespace Game::Player::Module {

void NavMeshMoveModule::VisitFields(Engine::FieldVisitor& v) {
  v.Field("navMeshAgent", navMeshAgent);
  v.Field("navMeshObstacle", navMeshObstacle);
  v.Field("startPoint", startPoint);
  v.Field("speed", speed);
}

// The agent's own speed is not written here. SetSpeed later scales turning from _currentSpeed,
// which is why the authored speeds should agree.
void NavMeshMoveModule::Init(Engine::Component* master) {
  SetObstacleEnabled(false);
  _master = master;
  _isMove = false;
  _currentSpeed = speed;
}

void NavMeshMoveModule::SetTarget(Engine::Transform* target) { _target = target; }

void NavMeshMoveModule::GoToStartPoint() {
  _target = startPoint.Get();
  Move();
}

void NavMeshMoveModule::Move() {
  if (!_isMove) OnStartMove.Invoke();
  SetObstacleEnabled(false);
  _isMove = true;
  Engine::Component* master = _master.Get();
  if (!master) {
    DebugX::ColorMessage("a walk was asked of a move module that has no master (Init was not called): it stays put",
                         DebugX::ErrorColor);
    return;
  }
  // Without this, two waiting routines would each send the agent.
  if (!_startMoveCoroutine.IsNull()) master->StopRoutine(_startMoveCoroutine);
  _startMoveCoroutine = master->StartRoutine(StartMoveRoutine());
}

Engine::Routine NavMeshMoveModule::StartMoveRoutine() {
  for (int frame = 0; frame < kStartDelayFrames; ++frame) co_await Engine::Wait::EndOfFrame{};
  // The wait is over, so a later Move or StopMove must not try to stop this routine.
  _startMoveCoroutine = {};
  SendAgent();
}

void NavMeshMoveModule::SendAgent() {
  Engine::NavMeshAgent* agent = navMeshAgent.Get();
  if (!agent) {
    DebugX::ColorMessage("a move module has no navigation agent (navMeshAgent): it cannot walk", DebugX::ErrorColor);
    return;
  }
  // StopMove leaves the agent disabled, and stopped if it had been enabled; both are undone before
  // it gets a destination.
  agent->SetEnabled(true);
  DebugX::ColorMessage("Move", Engine::Color::Yellow());
  agent->SetIsStopped(false);
  if (Engine::Transform* target = _target.Get())
    agent->SetDestination(target->Position());
  else
    DebugX::ColorMessage(agent->GetGameObject().Name() + " was sent walking without a target: it stands",
                         DebugX::ErrorColor);
}

void NavMeshMoveModule::StopMove() {
  if (!_isMove) return;
  if (!_startMoveCoroutine.IsNull()) {
    if (Engine::Component* master = _master.Get()) master->StopRoutine(_startMoveCoroutine);
    _startMoveCoroutine = {};
  }
  DebugX::ColorMessage("Stop", Engine::Color::Yellow());
  if (Engine::NavMeshAgent* agent = navMeshAgent.Get()) {
    // The agent may still be disabled here, when the stop comes within the start delay.
    if (agent->Enabled()) agent->SetIsStopped(true);
    agent->SetEnabled(false);
  }
  _isMove = false;
  // The obstacle comes on only after the agent is off, so the two do not compete for the same
  // spot.
  SetObstacleEnabled(true);
  OnStopMove.Invoke();
}

void NavMeshMoveModule::SetSpeed(float newSpeed) {
  // Turning is scaled by new / old speed: a speed of 0 or less would break
  // every later change.
  if (!(newSpeed > 0)) {
    DebugX::ColorMessage("walking speed " + std::to_string(newSpeed) + " refused: it must be positive",
                         DebugX::ErrorColor);
    return;
  }
  // The old speed is kept for the ratio: going from 10 to 5 halves the turning rate.
  const float old = _currentSpeed;
  _currentSpeed = newSpeed;
  if (Engine::NavMeshAgent* agent = navMeshAgent.Get()) {
    agent->speed = newSpeed;
    agent->angularSpeed *= newSpeed / old;
  }
}

void NavMeshMoveModule::SetObstacleEnabled(bool enabled) {
  if (Engine::NavMeshObstacle* obstacle = navMeshObstacle.Get()) obstacle->SetEnabled(enabled);
}

}  // namespace Game::Player::Module
