#pragma once
// AcceleratePlayerModule: publishes a speed factor for route logic, once.
#include "game/mechanics/triggers/BaseTriggerAreaModule.h"

namespace Game::TriggerArea::Modules {

class AcceleratePlayerModule : public BaseTriggerAreaModule {
 public:
  // Authoring data: the speed factor (1 = no change).
  float accelerate = 1.0f;

  void OnInit() override;
  void OnPlayerEnter() override {}
  void OnPlayerExit() override {}
  // The factor on the first call after OnInit, Empty afterwards.
  InfoStruct::TriggerAreaInformation GetModuleInfo() override;
  TriggerAreaFunctional GetFunctional() const override { return TriggerAreaFunctional::AcceleratePlayer; }

  void VisitFields(Engine::FieldVisitor& v);
};

}  // namespace Game::TriggerArea::Modules
