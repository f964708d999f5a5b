#pragma once
// NavSystem: the navigation of one runtime. It keeps the live surfaces (the
// most recent one is the mesh agents walk on), a Detour crowd on that mesh
// holding every enabled agent and obstacle, and moves the agents once per
// frame in the navigation phase (after the routines, before animation).
//
// Obstacles sit in the crowd as agents that never move, so the others'
// local avoidance and collision handling keep out of their circles, while
// paths are planned straight through them.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/nav/NavMesh.h"

class dtCrowd;

namespace Engine {

class Component;
class NavMesh;
class NavMeshAgent;
class NavMeshObstacle;
class NavMeshSurface;
class Runtime;

class NavSystem {
 public:
  NavSystem();
  ~NavSystem();
  NavSystem(const NavSystem&) = delete;
  NavSystem& operator=(const NavSystem&) = delete;

  // The navigation of `runtime`, hooked into its frame on first use.
  static NavSystem& Of(Runtime& runtime);
  // Installs the pass that builds a level's mesh and binds its agents
  // before the level's creation hooks run (once per process).
  static void InstallCreationPass();

  // The mesh agents walk on now (null: none).
  NavMesh* LiveMesh() const;
  const std::vector<NavMeshAgent*>& Agents() const { return agents_; }
  const std::vector<NavMeshObstacle*>& Obstacles() const { return obstacles_; }

  // Moves every agent by `dt` seconds (the frame's navigation phase).
  void Update(float dt);

  void AddSurface(NavMeshSurface& s);
  void RemoveSurface(NavMeshSurface& s);
  void SurfaceChanged(NavMeshSurface& s);
  void Add(NavMeshAgent& a);
  void Remove(NavMeshAgent& a);
  void Add(NavMeshObstacle& o);
  void Remove(NavMeshObstacle& o);

  // Agent operations (NavMeshAgent forwards here).
  bool SetDestination(NavMeshAgent& a, Vector3 target);
  void SetStopped(NavMeshAgent& a, bool stopped);
  void ResetPath(NavMeshAgent& a);
  bool Warp(NavMeshAgent& a, Vector3 position);
  bool PathPending(const NavMeshAgent& a) const;
  float RemainingDistance(const NavMeshAgent& a) const;
  Vector3 Velocity(const NavMeshAgent& a) const;
  NavMeshPath CurrentPath(const NavMeshAgent& a) const;

 private:
  static void PrepareBeforeCreation(const std::vector<Component*>& comingUp);
  void RebuildCrowd();
  void Bind(NavMeshAgent& a);
  void Unbind(NavMeshAgent& a);
  void Bind(NavMeshObstacle& o);
  void Unbind(NavMeshObstacle& o);
  void ApplyParameters(NavMeshAgent& a, bool force);
  void PlaceObstacle(NavMeshObstacle& o);
  bool AfterStep(NavMeshAgent& a, float dt);  // true on arrival
  void Arrive(NavMeshAgent& a);
  float BrakingSpeed(const NavMeshAgent& a) const;
  float CrowdRadiusNeeded() const;

  std::vector<NavMeshSurface*> surfaces_;
  std::shared_ptr<NavMesh> liveMesh_;  // kept while the crowd uses it
  std::vector<Vector3> liveEdges_;     // its outlines, for the debug view (filled when first drawn)
  uint64_t meshVersion_ = 0;           // bumped each time the live mesh is set
  uint64_t edgesVersion_ = ~0ull;
  std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd_;
  float crowdRadius_ = 0;
  std::vector<NavMeshAgent*> agents_;
  std::vector<NavMeshObstacle*> obstacles_;
  bool installed_ = false;
};

}  // namespace Engine
