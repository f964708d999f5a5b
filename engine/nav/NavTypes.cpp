/*
 * Ties four component classes to the names content uses for them, then has NavSystem install its
 * creation pass; a new navigation component needs its own line here.
 */
#include "engine/nav/NavTypes.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavSystem.h"
#include "engine/nav/WalkToGoal.h"

namespace Engine {

void RegisterNavTypes() {
  RegisterType<NavMeshSurface>("NavMeshSurface");
  RegisterType<NavMeshAgent>("NavMeshAgent");
  RegisterType<NavMeshObstacle>("NavMeshObstacle");
  RegisterType<WalkToGoal>("WalkToGoal");
  NavSystem::InstallCreationPass();
}

}  // namespace Engine
