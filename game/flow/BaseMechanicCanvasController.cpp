/*
 * Drives a mechanic's canvas through one level: a start screen is shown, opened for input once the
 * level has loaded, and followed by a win or lose screen at the end. Init sets the first-run flag
 * that selects the start screen, and showing either result clears it. The win screen is created at
 * once but activated after finishDelay, while the lose screen is activated immediately. Both
 * become _currentFinishScreen on activation, which is what ClearFinishScreen destroys.
 */
#include "game/flow/BaseMechanicCanvasController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "game/common/DebugX.h"
#include "game/common/Extansions.h"
#include "game/ui/GlobalCanvasController.h"
#include "game/ui/WinScreenUI.h"

namespace Game::LifeCycle {
namespace {
void Say(const std::string& text) { DebugX::ColorMessage(text, DebugX::WarningColor); }
}  // namespace

void BaseMechanicCanvasController::VisitFields(Engine::FieldVisitor& v) {
  v.Field("mainStartScreen", mainStartScreen);
  v.Field("firstStartScreen", firstStartScreen);
  v.Field("canvasAnimation", canvasAnimation);
  v.Field("failScreenUI", failScreenUI);
  v.Field("finishScreenPlace", finishScreenPlace);
  v.Field("finishDelay", finishDelay);
  v.Field("tutorialPlace", tutorialPlace);
  v.Field("thisCanvasComponent", thisCanvasComponent);
  v.Field("succesTaptic", succesTaptic);
}

void BaseMechanicCanvasController::Init(bool isFirstRun) {
  _isFirstRun = isFirstRun;
  OnInit(isFirstRun);
  // Both start screens lead to the same handler, and either may be unset, in which case it is just
  // not wired.
  if (auto* first = firstStartScreen.Get()) first->OnStart.Subscribe([this] { StartClick(); }, this);
  if (auto* main = mainStartScreen.Get()) main->OnStart.Subscribe([this] { StartClick(); }, this);
  // Camera and plane distance come from the global canvas settings, which are consulted only if
  // this canvas has its component set.
  if (Engine::Canvas* canvas = thisCanvasComponent.Get()) {
    const auto& setting = UI::GlobalCanvasController::CanvasSetting();
    canvas->SetRenderCamera(setting.RenderingCamera());
    canvas->SetPlaneDistance(setting.PlaneDistance());
  }
}

void BaseMechanicCanvasController::ShowStartScreen() {
  UI::Screen::StartScreenUI* screen = _isFirstRun ? firstStartScreen.Get() : mainStartScreen.Get();
  // Remembered so that AllowStart opens the screen actually shown, even if the first-run flag has
  // changed since. A null screen is stored too, which turns AllowStart into a no-op.
  _shownStartScreen = screen;
  if (screen) screen->Show();
  Extansions::SafeAnimationPlay(canvasAnimation.Get(), "Start");
  OnShowStartScreen(screen);
}

void BaseMechanicCanvasController::AllowStart() {
  if (UI::Screen::StartScreenUI* screen = _shownStartScreen.Get()) screen->SetInteractable(true);
}

void BaseMechanicCanvasController::StartClick() {
  // The clip and the subclass hook come before the event, because the event's subscribers, such as
  // the mechanic's StartGame, start the level inside the call.
  Extansions::SafeAnimationPlay(canvasAnimation.Get(), "Proccess");
  OnStartClick();
  OnStartClickHandler.Invoke();
}

UI::Screen::WinScreenUI* BaseMechanicCanvasController::ShowFinishScreen(const Engine::Template* finishScreenPrefab) {
  Say("SHOW FINISH SCREEN");
  if (!finishScreenPrefab) Engine::Log::Error("NOT INITIALIZED FINISH SCREEN PREFAB ON LEVEL!!!");
  // Cleared even when the template is missing, so the next start screen is the normal one whatever
  // happens below.
  _isFirstRun = false;
  if (!finishScreenPrefab) return nullptr;
  Engine::GameObject* copy = finishScreenPrefab->Instantiate(finishScreenPlace.Get());
  auto* screen = copy ? copy->GetComponent<UI::Screen::WinScreenUI>() : nullptr;
  if (!screen) {
    Engine::Log::Error("the finish screen template \"" + finishScreenPrefab->Path() + "\" has no WinScreenUI on its root");
    return nullptr;
  }
  Engine::Ref<UI::Screen::WinScreenUI> ref = screen;
  // The callback holds Refs and not raw pointers, since the canvas or the screen may be gone when
  // the delay ends; it then does nothing. With a finishDelay of 2, that check happens two seconds
  // after the level's end.
  Engine::Ref<BaseMechanicCanvasController> self = this;
  finishTween_ = Engine::Tweens().NewSequence();
  finishTween_.Wait(finishDelay).ThenCall([self, ref] {
    BaseMechanicCanvasController* canvas = self.Get();
    UI::Screen::WinScreenUI* win = ref.Get();
    if (!canvas || !win) return;
    win->Activate();
    canvas->_currentFinishScreen = win;
    canvas->succesTaptic.Tap();
    canvas->OnShowFinishScreen(true);
  });
  // Returned before activation, so the level can hand the screen to its OnEndLevel hook while it
  // is still waiting to appear.
  return screen;
}

UI::Screen::LoseScreenUI* BaseMechanicCanvasController::ShowLoseScreen() {
  Say("SHOW LOSE SCREEN");
  _isFirstRun = false;
  // Unlike the win screen, this one is active, current and announced through OnShowFinishScreen by
  // the time the caller receives it.
  UI::Screen::LoseScreenUI* screen = failScreenUI.Instantiate(finishScreenPlace.Get());
  if (!screen) {
    Engine::Log::Error("the lose screen template of \"" + GetGameObject().Name() + "\" is not set");
    return nullptr;
  }
  screen->GetGameObject().SetActive(true);
  screen->Activate();
  _currentFinishScreen = screen;
  succesTaptic.Tap();
  OnShowFinishScreen(false);
  return screen;
}

void BaseMechanicCanvasController::ClearFinishScreen() {
  if (Engine::Component* screen = _currentFinishScreen.Get()) Engine::Destroy(&screen->GetGameObject());
  // Emptied so that a second call finds nothing to destroy.
  _currentFinishScreen = nullptr;
}

Engine::GameObject* BaseMechanicCanvasController::InstantiateTutorial(const Engine::Template& tutorialPrefab) {
  return tutorialPrefab.Instantiate(tutorialPlace.Get());
}

}  // namespace Game::LifeCycle
