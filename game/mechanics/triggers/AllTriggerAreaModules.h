#pragma once
// AllTriggerAreaModules: the five modules a trigger area may use and the
// mask (Functional) that selects which of them take part. Selected modules
// act, and their information is folded, in candidate order: particles,
// finish, acceleration, camera, objects.
#include <vector>

#include "game/mechanics/triggers/AcceleratePlayerModule.h"
#include "game/mechanics/triggers/ChangeCameraModule.h"
#include "game/mechanics/triggers/EnableGameObjectsModule.h"
#include "game/mechanics/triggers/FinishStateModule.h"
#include "game/mechanics/triggers/PlayParticlesModule.h"

namespace Game::TriggerArea::Modules {

class AllTriggerAreaModules {
 public:
  AllTriggerAreaModules() = default;
  // allActiveModules points into this record.
  AllTriggerAreaModules(const AllTriggerAreaModules&) = delete;
  AllTriggerAreaModules& operator=(const AllTriggerAreaModules&) = delete;

  // Authoring data.
  TriggerAreaFunctional Functional = TriggerAreaFunctional::None;
  PlayParticlesModule playParticlesModule;
  FinishStateModule finishStateModule;
  AcceleratePlayerModule acceleratePlayerModule;
  ChangeCameraModule changeCameraModule;
  EnableGameObjectsModule enableGameObjectsModule;

  // The candidates whose functional bit is in the mask, in candidate order.
  std::vector<BaseTriggerAreaModule*> GetSelectedModules();
  // Selects the modules and initialises them; `owner` (the area) bounds
  // their callbacks.
  void Init(const Engine::Object* owner = nullptr);
  void PlayerEnter();
  void PlayerExit();
  // Empty plus each selected module's information, in order.
  InfoStruct::TriggerAreaInformation GetInformation();

  // The modules Init selected.
  const std::vector<BaseTriggerAreaModule*>& AllActiveModules() const { return allActiveModules; }

  void VisitFields(Engine::FieldVisitor& v);

 private:
  std::vector<BaseTriggerAreaModule*> allActiveModules;
};

}  // namespace Game::TriggerArea::Modules
