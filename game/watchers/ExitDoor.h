#pragma once
// ExitDoor: a door on a trigger volume that opens once, with the clip "Exit"
// of `doorAnimation`, when the thief (a collider tagged "Player") walks in.
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Collider;
}

namespace Game::Watchers {

class ExitDoor : public Engine::Component {
 public:
  // Authoring data.
  Engine::Ref<Engine::ClipPlayer> doorAnimation;  // holds the clip "Exit"; optional

  // Still closed.
  bool IsActive() const { return _isActive; }

  void VisitFields(Engine::FieldVisitor& v) override;
  void OnTriggerEntered(Engine::Collider& other) override;

 private:
  bool _isActive = true;
};

}  // namespace Game::Watchers
