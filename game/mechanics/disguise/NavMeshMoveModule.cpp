#include "game/mechanics/disguise/NavMeshMoveModule.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/common/DebugX.h"

namespace Game::Player::Module {

void NavMeshMoveModule::VisitFields(Engine::FieldVisitor& v) {
  v.Field("navMeshAgent", navMeshAgent);
  v.Field("navMeshObstacle", navMeshObstacle);
  v.Field("startPoint", startPoint);
  v.Field("speed", speed);
}

void NavMeshMoveModule::Init(Engine::Component* master) {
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
  // Stand-in: the walk starts as a state only; the agent is not sent.
  if (!_isMove) OnStartMove.Invoke();
  _isMove = true;
}

void NavMeshMoveModule::StopMove() {
  if (!_isMove) return;
  _isMove = false;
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
  const float old = _currentSpeed;
  _currentSpeed = newSpeed;
  if (Engine::NavMeshAgent* agent = navMeshAgent.Get()) {
    agent->speed = newSpeed;
    agent->angularSpeed *= newSpeed / old;
  }
}

}  // namespace Game::Player::Module
