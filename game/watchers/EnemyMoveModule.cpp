/*
 * Drives the navigation agent around the patrol points or straight to one position. WalkInCircles
 * starts Patrol as a routine on the master given to Init, and the routine moves on by waiting in
 * turn for arrival, _isEndRotate, the stay and _isCanWalkInCircle. Rotate's tween answers through
 * EndRotate, which raises the turn flag and calls Stop. Walk and Stop share _isWalk so that their
 * events fire on a change alone. StopWalkInCircles and StopMove may cut in during a wait.
 */
#include "game/watchers/EnemyMoveModule.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/common/DebugX.h"
#include "game/common/Extansions.h"

namespace Game::Watchers {
namespace {
constexpr float kArrivalDistance = 0.25f;

void Complain(const std::string& text) { DebugX::ColorMessage(text, DebugX::ErrorColor); }
}  // namespace

void EnemyMoveModule::VisitFields(Engine::FieldVisitor& v) {
  v.Field("navMeshAgent", navMeshAgent);
  v.Field("isWalkInCircles", isWalkInCircles);
  v.Field("walkingPoints", walkingPoints);
  v.Field("walkInCirclesSpeed", walkInCirclesSpeed);
  v.Field("speed", speed);
}

void EnemyMoveModule::Init(Engine::Component* master) {
  _master = master;
  _isWalk = false;
  _transform = master ? &master->GetTransform() : nullptr;
  _isCanWalkInCircle = true;
}

void EnemyMoveModule::SetCurrentMovePoint() { _currentMovePoint = walkingPoints.empty() ? -1 : 0; }

const MoveData* EnemyMoveModule::CurrentMovePoint() const {
  if (_currentMovePoint < 0 || static_cast<size_t>(_currentMovePoint) >= walkingPoints.size()) return nullptr;
  return &walkingPoints[static_cast<size_t>(_currentMovePoint)];
}

void EnemyMoveModule::WalkInCircles() {
  if (!isWalkInCircles) {
    SetSpeed(speed);
    return;
  }
  SetSpeed(walkInCirclesSpeed);
  Engine::Component* master = _master.Get();
  if (!master) {
    Complain("a patrol was asked for before the move module was given its watcher (Init)");
    return;
  }
  if (!Agent()) {
    Complain("the watcher " + master->Name() + " patrols but has no navigation agent (navMeshAgent): it stands");
    return;
  }
  // Without this a restart would leave two routines steering one agent.
  if (_isRoutineStarted) master->StopRoutine(_walkInCirclesRoutine);
  _walkInCirclesRoutine = master->StartRoutine(Patrol());
  _isRoutineStarted = true;
}

void EnemyMoveModule::StopWalkInCircles() {
  if (!_isRoutineStarted || !isWalkInCircles) return;
  SetSpeed(speed);
  // Also clears _isWalk, so the next patrol's first Walk raises OnWalkInCircles again.
  Stop("");
  // The handle is kept: stopping a stopped routine again is harmless.
  if (Engine::Component* master = _master.Get()) master->StopRoutine(_walkInCirclesRoutine);
}

Engine::Routine EnemyMoveModule::Patrol() {
  for (;;) {
    NextPoint();
    Walk();
    // The pointer is used again after the waits below, so walkingPoints must not be resized while
    // the patrol runs.
    const MoveData* point = GetPoint();
    Engine::Transform* target = point ? point->point.Get() : nullptr;
    if (!target) {
      const std::string who = _master ? _master->Name() : "a watcher";
      Complain("the patrol of " + who + " stops: patrol point " + std::to_string(_pointNum) +
               " has no position (walkingPoints.point)");
      Stop("");
      co_return;
    }
    // A copy, so the leg keeps its goal if the point's transform moves or goes away.
    const Engine::Vector3 position = target->Position();
    Move(position);
    co_await Engine::Wait::Until{[this, position] { return IsAtPosition(position); }};
    StopMove();
    // Must follow StopMove, which sets the flag to true; in the other order the wait below would
    // pass before the turn is done.
    _isEndRotate = false;
    Rotate(point->angle, point->speedRotate, point->animationName);
    co_await Engine::Wait::Until{[this] { return _isEndRotate; }};
    co_await Engine::Wait::Seconds{point->time};
    // The gate is tested here alone, between finishing one point and choosing the next.
    co_await Engine::Wait::Until{[this] { return _isCanWalkInCircle; }};
  }
}

const MoveData* EnemyMoveModule::GetPoint() const {
  if (_pointNum < 0 || static_cast<size_t>(_pointNum) >= walkingPoints.size()) return nullptr;
  return &walkingPoints[static_cast<size_t>(_pointNum)];
}

void EnemyMoveModule::NextPoint() {
  if (walkingPoints.empty()) return;
  // From the initial -1 this gives 0; with three points the index then runs 1, 2 and back to 0.
  _pointNum = (_pointNum + 1) % static_cast<int32_t>(walkingPoints.size());
}

bool EnemyMoveModule::IsAtPosition(Engine::Vector3 position) const {
  Engine::Transform* self = _transform.Get();
  return self && Distance(self->Position(), position) < kArrivalDistance;
}

float EnemyMoveModule::Distance(Engine::Vector3 p1, Engine::Vector3 p2) {
  // Height is dropped: (0, 0, 0) and (0.1, 2, 0.1) are about 0.14 apart, which counts as arrived.
  p1.y = p2.y = 0;
  return Engine::Vector3::Distance(p1, p2);
}

void EnemyMoveModule::Walk() {
  if (!_isWalk) OnWalkInCircles.Invoke();
  _isWalk = true;
  SetIsStopped(false);
}

void EnemyMoveModule::Stop(const std::string& animationName) {
  if (_isWalk) OnStop.Invoke(animationName);
  _isWalk = false;
  SetIsStopped(true);
}

void EnemyMoveModule::Rotate(float angle, float rotateSpeed, const std::string& animationName) {
  Extansions::SafeKill(_rotateTweener);
  Engine::Transform* self = _transform.Get();
  Engine::Component* master = _master.Get();
  if (!self || !master) return;
  // With BySpeed below, the third argument is a rate: a turn from 0 to 90 at 45 takes 2 seconds.
  _rotateTweener = Engine::LocalRotateTo(*self, {0, angle, 0}, rotateSpeed, Engine::RotateMode::Fast);
  // The clip name is copied: the turn may end after the caller's string is
  // gone. It is kept in the module (a new turn kills the last one first), so
  // the callback captures no string and a turn allocates nothing.
  _rotateAnimationName.assign(animationName);
  _rotateTweener.BySpeed().WithEase(Engine::Ease::Linear).OwnedBy(*master).WhenCompleted([this] {
    // Taken out first: a turn started from inside EndRotate sets its own.
    std::string name = std::move(_rotateAnimationName);
    EndRotate(name);
    if (_rotateAnimationName.empty()) _rotateAnimationName = std::move(name);  // its storage, for the next turn
  });
}

void EnemyMoveModule::EndRotate(const std::string& animationName) {
  _isEndRotate = true;
  Stop(animationName);
}

void EnemyMoveModule::Move(Engine::Vector3 position) {
  SetIsStopped(false);
  if (Engine::NavMeshAgent* agent = Agent()) agent->SetDestination(position);
}

void EnemyMoveModule::StopMove() {
  SetIsStopped(true);
  Extansions::SafeKill(_rotateTweener);
  // Set here as well, so that a patrol waiting for the turn just cut off goes on.
  _isEndRotate = true;
}

void EnemyMoveModule::SetIsStopped(bool isStopped) {
  if (Engine::NavMeshAgent* agent = Agent()) agent->SetIsStopped(isStopped);
}

void EnemyMoveModule::SetSpeed(float newSpeed) {
  if (Engine::NavMeshAgent* agent = Agent()) agent->speed = newSpeed;
}

}  // namespace Game::Watchers
