#pragma once
// TutorialLevel: the tutorial's one level. It hands its scripted stages the
// tutorial canvas and reports progress to the publisher's progress manager,
// always as (level size 4, no score, current stage):
//   level start   a stage start, then at once a completion
//   script start  a stage start
//   script end    a completion
//   level won     a completion
#include <vector>

#include "engine/core/Ref.h"
#include "game/flow/BaseMechanicLevel.h"
#include "game/mechanics/tutorial/TutorialStage.h"

namespace Game::Tutorial {

class TutorialLevel : public Game::LifeCycle::BaseMechanicLevel {
 public:
  static constexpr int kLevelSize = 4;

  // Authoring data.
  std::vector<Engine::Ref<TutorialStage>> stages;

  void VisitFields(Engine::FieldVisitor& v) override;

 protected:
  void OnLevelAwake() override {}
  void OnSetCanvas(Game::LifeCycle::BaseMechanicCanvasController* canvasController) override;
  void OnLevelLoaded(bool) override {}
  void OnStartLevel() override;
  void OnEndLevel(bool isWin, Engine::Component* endScreen) override;
  void OnDestroyLevel() override {}

 private:
  void StartStage();
  void StageComplete();
};

}  // namespace Game::Tutorial
