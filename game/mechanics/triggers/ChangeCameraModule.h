#pragma once
// ChangeCameraModule: names a camera switch for an area (target camera,
// follow and look-at targets) and schedules its step `activateDelay`
// seconds after each entry, until the player first leaves. The step does
// not switch cameras yet: no route of this game asks for it.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "game/mechanics/triggers/BaseTriggerAreaModule.h"

namespace Game::TriggerArea::Modules {

class ChangeCameraModule : public BaseTriggerAreaModule {
 public:
  ChangeCameraModule() = default;
  ChangeCameraModule(const ChangeCameraModule&) = delete;
  ChangeCameraModule& operator=(const ChangeCameraModule&) = delete;
  ~ChangeCameraModule() override;

  // Authoring data.
  bool isChangeCamera = false;
  std::string newCameraName;
  bool saveCamera = true;
  float activateDelay = 0.0f;
  bool isChangeFollow = false;
  Engine::Ref<Engine::Transform> follow;
  bool isChangeLookAt = false;
  Engine::Ref<Engine::Transform> lookAt;

  void OnInit() override;
  void OnPlayerEnter() override;
  void OnPlayerExit() override;
  InfoStruct::TriggerAreaInformation GetModuleInfo() override { return information; }
  TriggerAreaFunctional GetFunctional() const override { return TriggerAreaFunctional::ChangeCamera; }

  // How many delayed entry steps have run.
  int EnterSteps() const { return enterSteps_; }

  void VisitFields(Engine::FieldVisitor& v);

 private:
  void EnterPlayer();
  Engine::Sequence Delay();

  Engine::Sequence sequence_;
  int enterSteps_ = 0;
};

}  // namespace Game::TriggerArea::Modules
