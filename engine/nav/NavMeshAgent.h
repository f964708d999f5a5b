#pragma once
// NavMeshAgent: walks its object over the live navigation mesh (Detour's
// crowd inside), steering around other agents and obstacles.
//
//  - Enabling binds it to the mesh at once, at its transform's position, with
//    no path. An agent enabled in a template binds when its object is
//    created, before any creation hook of that object runs, so a sibling's
//    creation hook can send it walking. When the live mesh changes (a level
//    unloads, the next one loads) every agent rebinds where it stands.
//  - SetDestination needs an enabled, bound agent (otherwise logged, false);
//    the destination is projected onto the mesh. Arrival: remaining distance
//    <= stoppingDistance; the agent then stands, HasPath() turns false and
//    Arrived is raised. With stoppingDistance 0 it ends exactly on the
//    projected destination (it is placed there once within 1 cm).
//  - Moving the transform by code warps the agent there and drops its path.
//  - The stopped flag halts it at once (velocity zero) and keeps the path;
//    clearing it resumes, accelerating again.
//  - Disabled, it is out of the simulation and never moves its transform.
//  - Motion (in the frame's navigation phase): the velocity accelerates by
//    at most `acceleration` toward the desired velocity (<= speed) along the
//    path's corners, braking before the goal when autoBraking is on (so that
//    it stops there at `acceleration`); the transform yaws toward the
//    movement direction at most `angularSpeed` degrees per second.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavMesh.h"

namespace Engine {

class NavSystem;

class NavMeshAgent : public Component {
 public:
  NavMeshAgent();
  ~NavMeshAgent() override;

  float radius = 0.5f;
  float height = 2.0f;
  float speed = 3.5f;           // m/s
  float angularSpeed = 120.0f;  // degrees per second
  float acceleration = 8.0f;    // m/s²
  float stoppingDistance = 0.0f;
  bool autoBraking = true;
  // Authoring only: the agent's template is placed into a level that has the
  // surface (a watcher or a thief template), so the check that its own
  // hierarchy holds a NavMeshSurface is skipped.
  bool surfaceFromLevel = false;

  Event<> Arrived;

  // False (logged) when the agent is not enabled or not on a mesh, or the
  // point has no mesh near it.
  bool SetDestination(Vector3 target);
  // The projected destination last set.
  Vector3 Destination() const { return destination_; }
  bool IsStopped() const { return stopped_; }
  void SetIsStopped(bool stopped);
  // Drops the path; the agent stands where it is.
  void ResetPath();
  // Places the agent at `position` (projected), dropping its path.
  bool Warp(Vector3 position);

  bool IsOnNavMesh() const { return crowdIndex_ >= 0; }
  bool HasPath() const { return hasPath_; }
  bool PathPending() const;
  // Along the path's corners; 0 without a path.
  float RemainingDistance() const;
  Vector3 Velocity() const;
  // The corners still ahead, from the agent's position to the end.
  NavMeshPath CurrentPath() const;

  void OnEnabled() override;
  void OnDisabled() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  friend class NavSystem;
  void BindBeforeCreation();

  NavSystem* system_ = nullptr;  // set while registered (enabled)
  int crowdIndex_ = -1;          // -1: not on a mesh
  Vector3 destination_;
  Vector3 lastWritten_;  // the position the agent last gave its transform
  bool hasPath_ = false;
  bool stopped_ = false;
  bool warnedOffMesh_ = false;
  float appliedMaxSpeed_ = -1;  // what the crowd was last told
};

}  // namespace Engine
