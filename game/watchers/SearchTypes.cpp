/*
 * Makes the field of view and the camera known to the engine under string names, then publishes
 * four camera methods under the same type name.
 */
#include "game/watchers/SearchTypes.h"

#include "engine/assets/MethodRegistry.h"
#include "engine/core/Component.h"
#include "game/watchers/EnemyFieldOfView.h"
#include "game/watchers/SecurityCamera.h"

namespace Game::Watchers {

void RegisterSearchTypes() {
  Engine::RegisterType<EnemyFieldOfView>("EnemyFieldOfView");
  Engine::RegisterType<SecurityCamera>("SecurityCamera");
  using Engine::MethodRegistry;
  // FindPlayer stays out of the list: it is the handler the camera subscribes to its own module.
  MethodRegistry::Register<SecurityCamera>("SecurityCamera", "Init", &SecurityCamera::Init);
  MethodRegistry::Register<SecurityCamera>("SecurityCamera", "StartSearch", &SecurityCamera::StartSearch);
  MethodRegistry::Register<SecurityCamera>("SecurityCamera", "StopSearch", &SecurityCamera::StopSearch);
  MethodRegistry::Register<SecurityCamera>("SecurityCamera", "TurnAway", &SecurityCamera::TurnAway);
}

}  // namespace Game::Watchers
