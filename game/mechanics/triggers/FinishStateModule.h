#pragma once
// FinishStateModule: publishes a finish instruction (where the two figures
// stand) once, and shows the outcome when route logic completes it: the
// crowd gets the trigger "win" or "loose", and the win effect object shows
// only on a win. Absent animators and effect object are skipped.
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/mechanics/triggers/BaseTriggerAreaModule.h"

namespace Game::TriggerArea::Modules {

class FinishStateModule : public BaseTriggerAreaModule {
 public:
  // Authoring data.
  Engine::Ref<Engine::Transform> finishGirlPosition;
  Engine::Ref<Engine::Transform> finishBoyPosition;
  std::vector<Engine::Ref<Engine::Animator>> crowdAnimators;
  Engine::Ref<Engine::GameObject> winPS;

  void OnInit() override;
  void OnPlayerEnter() override {}
  void OnPlayerExit() override {}
  // The instruction on the first call after OnInit, Empty afterwards.
  InfoStruct::TriggerAreaInformation GetModuleInfo() override;
  TriggerAreaFunctional GetFunctional() const override { return TriggerAreaFunctional::SetPlayerFinishState; }

  void CompleteLevel(bool isWin);

  void VisitFields(Engine::FieldVisitor& v);
};

}  // namespace Game::TriggerArea::Modules
