/*
 * Ties two component names to their classes; authoring data refers to these strings, so renaming
 * one breaks that data.
 */
#include "game/mechanics/bonus/destroy/DestroyTypes.h"

#include "engine/core/Component.h"
#include "game/mechanics/bonus/destroy/DestroyedObject.h"
#include "game/mechanics/bonus/destroy/MeshDestroy.h"

namespace Game::FreakObjects {

void RegisterDestroyTypes() {
  Engine::RegisterType<MeshDestroy>("MeshDestroy");
  Engine::RegisterType<DestroyedObject>("DestroyedObject");
}

}  // namespace Game::FreakObjects
