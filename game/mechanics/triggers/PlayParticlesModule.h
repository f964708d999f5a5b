#pragma once
// PlayParticlesModule: plays its effects the first time the player enters
// the area, and never again. Absent effects are skipped.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/fx/ParticleEffect.h"
#include "game/mechanics/triggers/BaseTriggerAreaModule.h"

namespace Game::TriggerArea::Modules {

class PlayParticlesModule : public BaseTriggerAreaModule {
 public:
  // Authoring data.
  std::vector<Engine::Ref<Engine::ParticleEffect>> OnEnterPS;

  void OnInit() override;
  void OnPlayerEnter() override;
  void OnPlayerExit() override {}
  InfoStruct::TriggerAreaInformation GetModuleInfo() override { return information; }
  TriggerAreaFunctional GetFunctional() const override { return TriggerAreaFunctional::PlayParticles; }

  void VisitFields(Engine::FieldVisitor& v);
};

}  // namespace Game::TriggerArea::Modules
