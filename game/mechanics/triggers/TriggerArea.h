#pragma once
// TriggerArea: a trigger volume along a route that reacts when the thief (a
// collider tagged "Player") enters or leaves it, through the modules its
// mask selects. On its first frame it initialises them and publishes their
// folded information (speed factor, finish instruction) for route logic.
// Other colliders, and an area before its first frame or after Deactivate,
// change nothing.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/mechanics/triggers/AllTriggerAreaModules.h"

namespace Game::TriggerArea {

class TriggerArea : public Engine::Component {
 public:
  // Authoring data.
  Modules::AllTriggerAreaModules allTriggerAreaModules;

  // Raised when the thief enters an active area, before the modules react.
  Engine::Event<> OnEnterTrigger;

  const InfoStruct::TriggerAreaInformation& AreaInformation() const { return areaInformation_; }
  bool IsActive() const { return _isActive; }
  // Stops reacting and publishes Empty.
  void Deactivate();

  void VisitFields(Engine::FieldVisitor& v) override;
  void OnFirstFrame() override;
  void OnTriggerEntered(Engine::Collider& other) override;
  void OnTriggerExited(Engine::Collider& other) override;

 private:
  static bool IsPlayer(const Engine::Collider& other);

  InfoStruct::TriggerAreaInformation areaInformation_;
  bool _isActive = false;
};

}  // namespace Game::TriggerArea
