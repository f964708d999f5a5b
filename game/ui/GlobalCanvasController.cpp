/*
 * Publishes the global canvas controller, its coin balance and its render setting in per-runtime
 * storage, and drives the level caption and the transition curtain. OnCreated fills the storage
 * and the static accessors read it, so before that call they give null or the default setting.
 * Showing and hiding the screen just starts a named clip.
 */
#include "game/ui/GlobalCanvasController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/common/Extansions.h"

namespace Game::UI {
namespace {
struct Statics {
  Engine::Ref<GlobalCanvasController> instance;
  Engine::Ref<Game::MetaGame::PlayerMoneyController> money;
  Game::Setting::CanvasSetting setting;
};
Statics& statics() { return Engine::PerRuntime<Statics>(); }
}  // namespace

GlobalCanvasController* GlobalCanvasController::InstObj() {
  // Testing for a runtime first makes this return null when there is none. The two accessors below
  // have no such test.
  return Engine::Runtime::TryCurrent() ? statics().instance.Get() : nullptr;
}

Game::MetaGame::PlayerMoneyController* GlobalCanvasController::PlayerMoneyController() { return statics().money.Get(); }

const Game::Setting::CanvasSetting& GlobalCanvasController::CanvasSetting() { return statics().setting; }

void GlobalCanvasController::VisitFields(Engine::FieldVisitor& v) {
  v.Field("tbLvlNum", tbLvlNum);
  v.Field("playerMoneyController", playerMoneyController);
  v.Field("transitionAnimation", transitionAnimation);
  v.Field("selfCanvasComponent", selfCanvasComponent);
}

void GlobalCanvasController::OnCreated() {
  Statics& s = statics();
  s.instance = this;
  s.money = playerMoneyController;
  // Camera and distance are read once, so later changes to the canvas do not reach the setting.
  // Without a canvas the setting is not touched; it begins with no camera and a distance of 100.
  if (Engine::Canvas* canvas = selfCanvasComponent.Get())
    s.setting = Game::Setting::CanvasSetting(canvas->RenderCamera(), canvas->PlaneDistance());
}

void GlobalCanvasController::SetLevelProgressInfo(int numOfLvl, int, int) {
  Engine::Text* text = tbLvlNum.Get();
  if (!text) return;
  text->SetText("LEVEL " + std::to_string(numOfLvl));
  // The caption's object may have been switched off by HideLevelText, so writing the text alone
  // would not show it.
  text->GetGameObject().SetActive(true);
}

void GlobalCanvasController::ShowScreen() { Extansions::SafeAnimationPlay(transitionAnimation.Get(), "StartMain"); }

void GlobalCanvasController::HideScreen() { Extansions::SafeAnimationPlay(transitionAnimation.Get(), "Load"); }

void GlobalCanvasController::HideLevelText() {
  if (Engine::Text* text = tbLvlNum.Get()) text->GetGameObject().SetActive(false);
}

}  // namespace Game::UI
