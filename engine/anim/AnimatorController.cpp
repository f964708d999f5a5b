/*
 * Name lookups over the state list: the first match wins, and a default name that matches nothing
 * falls back to index 0.
 */
#include "engine/anim/AnimatorController.h"

namespace Engine {

int AnimatorController::FindState(const std::string& name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::DefaultStateIndex() const {
  if (states.empty()) return -1;
  int i = defaultState.empty() ? 0 : FindState(defaultState);
  return i >= 0 ? i : 0;
}

}  // namespace Engine
