#pragma once
// MainMechanicCanvas: the interface canvas of the disguise mechanic. Beside
// the start and result screens of every mechanic canvas it holds the row
// where each stage's disguise picker appears and the route bar, shown with
// "ProccessStart" when a level is spawned and hidden with "ProccessEnd" when
// its result screen shows (the bar is completed first on a win).
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/flow/BaseMechanicCanvasController.h"
#include "game/mechanics/disguise/IStageCanvasControll.h"
#include "game/mechanics/disguise/ProccessLevel_v2.h"

namespace Game::Disguise {

class MainMechanicCanvas : public Game::LifeCycle::BaseMechanicCanvasController, public IStageCanvasControll {
 public:
  // Authoring data.
  Engine::Ref<Engine::Transform> baseButtonTemplate;  // parent of the pickers
  Engine::Ref<ProccessLevel_v2> levelProcess;
  Engine::Ref<Engine::ClipPlayer> proccessAnimation;  // "ProccessStart", "ProccessEnd"

  void VisitFields(Engine::FieldVisitor& v) override;

  // Shows the route bar and starts it on the thief and the route's end.
  void InitStageProgress(Engine::Transform* playerTransform, Engine::Transform* endPoint);
  // A stage of the level was completed (its 1-based number). Nothing to show yet.
  void StageComplete(int countOfCompletedStage);

 protected:
  void OnInit(bool) override {}
  void OnStartClick() override {}
  void OnShowStartScreen(Game::UI::Screen::StartScreenUI*) override {}
  void OnShowFinishScreen(bool isWin) override;

  Engine::GameObject* SpawnPicker(const Engine::Template* templatePrefab) override;
};

}  // namespace Game::Disguise
