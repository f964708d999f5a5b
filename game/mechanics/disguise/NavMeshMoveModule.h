#pragma once
// NavMeshMoveModule: walks a character on the navigation mesh toward its
// target; OnStartMove when a walk begins from standing, OnStopMove when a
// walk is stopped.
//
// STAND-IN until the thief's movement is built. What is real: the walking
// state, the target, the two events (raised on the same transitions as the
// finished module) and SetSpeed (current speed, the agent's speed and its
// turning scaled by new / old speed). Not yet: Move does not drive the agent
// (no five-frame start routine, no destination, no "Move" / "Stop" lines)
// and the obstacle is never switched.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"

namespace Game::Player::Module {

class NavMeshMoveModule {
 public:
  // Authoring data.
  Engine::Ref<Engine::NavMeshAgent> navMeshAgent;
  Engine::Ref<Engine::NavMeshObstacle> navMeshObstacle;  // optional
  Engine::Ref<Engine::Transform> startPoint;             // first destination of a level
  float speed = 10;                                      // the agent's own authored speed

  Engine::Event<> OnStartMove;
  Engine::Event<> OnStopMove;

  float CurrentSpeed() const { return _currentSpeed; }
  bool IsMove() const { return _isMove; }
  Engine::Transform* Target() const { return _target.Get(); }

  // `master` is the component that owns this module.
  void Init(Engine::Component* master);
  void SetTarget(Engine::Transform* target);
  void GoToStartPoint();
  void Move();
  void StopMove();
  // A positive speed; any other is refused (logged).
  void SetSpeed(float speed);

  void VisitFields(Engine::FieldVisitor& v);

 private:
  Engine::Ref<Engine::Transform> _target;
  Engine::Ref<Engine::Component> _master;
  float _currentSpeed = 10;
  bool _isMove = false;
};

}  // namespace Game::Player::Module
