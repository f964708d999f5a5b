#pragma once
// EnemyMoveModule: the legs of a guard or a dog. An endless patrol over
// `walkingPoints` (walk to a point, turn to its heading, stay its time, wait
// for the gate, go on with the next), and a direct walk to a position when
// the watcher goes for the thief. The patrol routine runs on the watcher
// component given to Init; the body turns are tweens of its transform.
//
// Events, on the edges of the walking flag:
//   OnWalkInCircles      a leg starts after standing
//   OnStop(clip)         the turn at a point has ended (the point's clip), or
//                        the patrol was stopped mid-leg ("")
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/tween/Tween.h"
#include "game/watchers/MoveData.h"

namespace Game::Watchers {

class EnemyMoveModule {
 public:
  // Authoring data.
  Engine::Ref<Engine::NavMeshAgent> navMeshAgent;
  bool isWalkInCircles = false;        // whether this watcher patrols
  std::vector<MoveData> walkingPoints;  // visited in order, then again from the first
  float walkInCirclesSpeed = 1;        // agent speed while patrolling
  float speed = 3.5f;                  // agent speed otherwise

  Engine::Event<> OnWalkInCircles;
  Engine::Event<std::string> OnStop;

  // Once, for a guard or a dog: `master` runs the patrol and is turned at each point.
  void Init(Engine::Component* master);
  // Once, for every watcher: the first patrol point becomes the current one.
  void SetCurrentMovePoint();

  // Starts (or restarts) the patrol with the point after the one it was at;
  // a watcher that does not patrol only takes `speed`.
  void WalkInCircles();
  // Stops a started patrol (agent at `speed`, OnStop("") if a leg was walked).
  void StopWalkInCircles();
  // The agent resumes and heads for `position`.
  void Move(Engine::Vector3 position);
  // The agent halts and any body turn is cut off.
  void StopMove();
  void SetIsStopped(bool isStopped);
  void SetSpeed(float newSpeed);

  // The walking-flag edges.
  void Walk();
  void Stop(const std::string& animationName);
  // Turns the body to the local heading (0, angle, 0) at `rotateSpeed`
  // degrees per second, the shortest way; EndRotate when done.
  void Rotate(float angle, float rotateSpeed, const std::string& animationName);
  void EndRotate(const std::string& animationName);

  // Point bookkeeping. GetPoint is null before the first NextPoint.
  const MoveData* GetPoint() const;
  void NextPoint();
  // Whether the master stands within 0.25 of `position`, horizontally.
  bool IsAtPosition(Engine::Vector3 position) const;
  // Distance in the horizontal plane (x and z).
  static float Distance(Engine::Vector3 p1, Engine::Vector3 p2);

  // The patrol point whose turn-away points the watcher uses; null before
  // SetCurrentMovePoint or without points.
  const MoveData* CurrentMovePoint() const;
  bool IsCanWalkInCircle() const { return _isCanWalkInCircle; }
  void SetIsCanWalkInCircle(bool isCan) { _isCanWalkInCircle = isCan; }
  bool IsWalkInCircles() const { return isWalkInCircles; }
  // Read-only views for tests and the autoplay bot.
  bool IsWalk() const { return _isWalk; }
  int32_t PointNum() const { return _pointNum; }

  void VisitFields(Engine::FieldVisitor& v);

 private:
  Engine::Routine Patrol();
  Engine::NavMeshAgent* Agent() const { return navMeshAgent.Get(); }

  int32_t _currentMovePoint = -1;  // index into walkingPoints
  bool _isCanWalkInCircle = false;
  Engine::RoutineHandle _walkInCirclesRoutine;
  bool _isRoutineStarted = false;
  int32_t _pointNum = -1;
  Engine::Ref<Engine::Component> _master;
  Engine::Ref<Engine::Transform> _transform;
  bool _isWalk = false;
  bool _isEndRotate = false;
  Engine::Tween _rotateTweener;
  std::string _rotateAnimationName;  // the clip to go back to when the turn ends
};

}  // namespace Game::Watchers
