#pragma once
// Level_Bonus: one bonus level — its stages in route order and the end of
// the route. It always ends as a win (at the finish); the answers change only
// the coins earned and what goes to the publisher's progress manager, each
// completion with a level size of the stage count + 3:
//   start          a stage start and a completion
//   each stage     a stage start on entry; a completion when answered right;
//                  when answered wrong a failure, then the stage counter
//                  moved on by one from where it stood
//   win            one more completion
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/flow/BaseMechanicLevel.h"
#include "game/mechanics/bonus/Stage_Bonus.h"

namespace Game::Bonus {

class Level_Bonus : public Game::LifeCycle::BaseMechanicLevel {
 public:
  // Authoring data.
  std::vector<Engine::Ref<Stage_Bonus>> stages;  // in route order
  Engine::Ref<Engine::Transform> endPoint;

  Engine::Transform* EndPoint() const { return endPoint.Get(); }
  int StagesCount() const { return static_cast<int>(stages.size()); }

  void StartStage();
  void StageComplete();
  void StageFail();

  void VisitFields(Engine::FieldVisitor& v) override;

 protected:
  void OnLevelAwake() override {}
  void OnSetCanvas(Game::LifeCycle::BaseMechanicCanvasController* canvasController) override;
  void OnLevelLoaded(bool) override {}
  void OnStartLevel() override;
  void OnEndLevel(bool isWin, Engine::Component* endScreen) override;
  void OnDestroyLevel() override {}
};

}  // namespace Game::Bonus
