#pragma once
// NavMeshMoveModule: walks a character on the navigation mesh toward its
// target. Shared by every thief that walks a route.
//   - Move: OnStartMove when the walk begins from standing; the obstacle (if
//     any) gives way at once, and five frames later (end-of-frame waits, on
//     the master component) the agent is enabled and sent to where the
//     target stands at that moment. Moving again restarts the five frames
//     and takes the new target; the agent meanwhile keeps its old path.
//   - StopMove (only while moving): the pending start is dropped, the agent
//     is stopped and disabled, the obstacle takes the character's place,
//     then OnStopMove.
//   - Arrival is never reported: the agent just stands at its destination.
//   - SetSpeed scales the agent's turning with the speed, so turns keep their
//     shape at any speed.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"

namespace Game::Player::Module {

class NavMeshMoveModule {
 public:
  // Frames between Move and the agent setting off.
  static constexpr int kStartDelayFrames = 5;

  // Authoring data.
  Engine::Ref<Engine::NavMeshAgent> navMeshAgent;
  Engine::Ref<Engine::NavMeshObstacle> navMeshObstacle;  // optional
  Engine::Ref<Engine::Transform> startPoint;             // first destination of a level
  float speed = 10;                                      // should equal the agent's own authored speed

  Engine::Event<> OnStartMove;
  Engine::Event<> OnStopMove;

  float CurrentSpeed() const { return _currentSpeed; }
  bool IsMove() const { return _isMove; }
  Engine::Transform* Target() const { return _target.Get(); }

  // `master` is the component that owns this module; the start routine runs on it.
  void Init(Engine::Component* master);
  void SetTarget(Engine::Transform* target);
  void GoToStartPoint();
  void Move();
  void StopMove();
  // A positive speed; any other is refused (logged).
  void SetSpeed(float speed);

  void VisitFields(Engine::FieldVisitor& v);

 private:
  Engine::Routine StartMoveRoutine();
  void SendAgent();
  void SetObstacleEnabled(bool enabled);

  Engine::Ref<Engine::Transform> _target;
  Engine::Ref<Engine::Component> _master;
  Engine::RoutineHandle _startMoveCoroutine;
  float _currentSpeed = 10;
  bool _isMove = false;
};

}  // namespace Game::Player::Module
