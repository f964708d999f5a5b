/*
 * Walks the components of a hierarchy and hands their object reference fields to a callback that
 * may rewrite them in place.
 */
#include "engine/assets/RefPass.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"

namespace Engine {

void RefPass::Run(GameObject& root, const Fn& fn) {
  RefPass pass(fn);
  for (GameObject* go : Lifecycle::Subtree(root, false))
    for (const auto& c : go->Components()) c->VisitFields(pass);
}

}  // namespace Engine
