#pragma once
// TriggerLog: logs "trigger enter NAME" and "trigger exit NAME" (NAME: the
// other object) for every trigger enter and exit its object receives. For
// playgrounds and headless checks of trigger timing.
#include "engine/core/Component.h"

namespace Engine {

class TriggerLog : public Component {
 public:
  void OnTriggerEntered(Collider& other) override;
  void OnTriggerExited(Collider& other) override;
};

}  // namespace Engine
