#pragma once
// BonusMechanicCanves: the interface canvas of the bonus mechanic. Beside
// the start and result screens of every mechanic canvas it holds the hit
// button, the hint hand over it and the route bar.
//   ShowHitButton(showHand)  shows the button; the hand too when showHand
//                            holds on a first run of the canvas
//   SetActiveHitButton       shows or hides the button; the hand shows when
//                            asked and, with showOnce, only the first time
//   HideHitButton            hides both
// A press of the button is OnHitButtonClick. Bonus payments go to
// playerMoneyController, or to the global canvas's balance when it is not set.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/flow/BaseMechanicCanvasController.h"
#include "game/mechanics/bonus/HitButton_Bonus.h"
#include "game/mechanics/disguise/ProccessLevel_v2.h"
#include "game/metagame/PlayerMoneyController.h"

namespace Game::Bonus {

class BonusMechanicCanves : public Game::LifeCycle::BaseMechanicCanvasController {
 public:
  // Authoring data.
  Engine::Ref<Game::Metagame::PlayerMoneyController> playerMoneyController;  // optional
  Engine::Ref<HitButton_Bonus> hitButton;
  Engine::Ref<Engine::GameObject> tutorialHand;
  Engine::Ref<Game::Disguise::ProccessLevel_v2> levelProcess;
  bool showOnce = false;

  Engine::Event<> OnHitButtonClick;

  Game::Metagame::PlayerMoneyController* PlayerMoneyController() const;
  bool WasShow() const { return wasShow; }

  void ShowHitButton(bool showHand);
  void HideHitButton();
  void SetActiveHitButton(bool isActive, bool showHand);
  void InitStageProgress(Engine::Transform* playerTransform, Engine::Transform* endPoint);
  void ResetProgress();

  void VisitFields(Engine::FieldVisitor& v) override;

 protected:
  void OnInit(bool isFirstLaunch) override;
  void OnStartClick() override {}
  void OnShowStartScreen(Game::UI::Screen::StartScreenUI*) override {}
  void OnShowFinishScreen(bool isWin) override;

 private:
  void HitButtonClick() { OnHitButtonClick.Invoke(); }
  void Complain(const std::string& text) const;

  bool wasShow = false;
};

}  // namespace Game::Bonus
