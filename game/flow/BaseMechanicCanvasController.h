#pragma once
// BaseMechanicCanvasController: the root component of a mechanic's interface
// canvas. It owns the two start screens (first-run and normal), the canvas
// clips ("Start", "Proccess"), the win and lose screens and the place where
// they appear, and turns the start screens' button into the mechanic's start.
#include "engine/anim/ClipPlayer.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Canvas.h"
#include "game/haptics/TapticModule.h"
#include "game/ui/LoseScreenUI.h"
#include "game/ui/StartScreenUI.h"

namespace Game::UI::Screen {
class WinScreenUI;
}

namespace Game::LifeCycle {

class BaseMechanicCanvasController : public Engine::Component {
 public:
  Engine::Ref<UI::Screen::StartScreenUI> mainStartScreen;
  Engine::Ref<UI::Screen::StartScreenUI> firstStartScreen;
  Engine::Ref<Engine::ClipPlayer> canvasAnimation;
  Engine::TemplateRef<UI::Screen::LoseScreenUI> failScreenUI;
  Engine::Ref<Engine::Transform> finishScreenPlace;
  float finishDelay = 0;  // seconds from a won level's end to its win screen
  Engine::Ref<Engine::Transform> tutorialPlace;
  Engine::Ref<Engine::Canvas> thisCanvasComponent;
  TapticControl::Module::TapticModule succesTaptic{TapticControl::TapticMode::Success};

  Engine::Event<> OnStartClickHandler;  // the player pressed start

  void VisitFields(Engine::FieldVisitor& v) override;

  void Init(bool isFirstRun);
  // Shows the start screen of the level just spawned, closed to presses
  // until AllowStart().
  void ShowStartScreen();
  // The level behind the shown start screen has loaded: the screen takes its
  // one press from now on.
  void AllowStart();
  // A hidden copy of the win-screen template at once; it is activated
  // finishDelay seconds later. Null (logged) when the template is missing.
  UI::Screen::WinScreenUI* ShowFinishScreen(const Engine::Template* finishScreenPrefab);
  UI::Screen::LoseScreenUI* ShowLoseScreen();
  void ClearFinishScreen();
  Engine::GameObject* InstantiateTutorial(const Engine::Template& tutorialPrefab);

  Engine::Component* CurrentFinishScreen() const { return _currentFinishScreen.Get(); }

 protected:
  virtual void OnInit(bool isFirstLaunch) = 0;
  virtual void OnStartClick() = 0;
  virtual void OnShowStartScreen(UI::Screen::StartScreenUI* startScreen) = 0;
  virtual void OnShowFinishScreen(bool isWin) = 0;

  // The handler of both start screens' OnStart.
  void StartClick();

  bool _isFirstRun = false;

 private:
  Engine::Ref<Engine::Component> _currentFinishScreen;
  Engine::Ref<UI::Screen::StartScreenUI> _shownStartScreen;
  Engine::Sequence finishTween_;
};

}  // namespace Game::LifeCycle
