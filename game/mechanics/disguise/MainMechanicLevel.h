#pragma once
// MainMechanicLevel: one level of the disguise mechanic — its stages in
// route order, the end of the route and the coins a win pays. It reports the
// level's and each stage's progress to the publisher's progress manager and
// tells listeners the 1-based number of each completed stage.
//
// Reports over a level of S stages, each as (level size S + 3, no score,
// current stage): the start reports a stage start and at once a completion;
// each stage reports its start, then its completion or its failure (the
// failure also resets the stage counter to 0); a win reports one more
// completion.
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/flow/BaseMechanicLevel.h"
#include "game/mechanics/disguise/Stage.h"

namespace Game::Disguise {

class MainMechanicLevel : public Game::LifeCycle::BaseMechanicLevel {
 public:
  // Authoring data.
  std::vector<Engine::Ref<Stage>> stages;  // in route order
  Engine::Ref<Engine::Transform> endPoint;
  int32_t moneyFromComplete = 100;

  Engine::Event<int> OnStageComplete;  // the 1-based number of the stage that completed

  void VisitFields(Engine::FieldVisitor& v) override;

  Engine::Transform* EndPoint() const { return endPoint.Get(); }
  int StagesCount() const { return static_cast<int>(stages.size()); }

  void StartStage();
  void StageComplete();
  void StageFail();
  void StageComplete(Stage* completedStage);

 protected:
  void OnLevelAwake() override {}
  void OnSetCanvas(Game::LifeCycle::BaseMechanicCanvasController* canvasController) override;
  void OnLevelLoaded(bool isTutorialLevel) override;
  void OnStartLevel() override;
  void OnEndLevel(bool isWin, Engine::Component* endScreen) override;
  void OnDestroyLevel() override {}
};

}  // namespace Game::Disguise
