#pragma once
// GlobalCanvasController: the interface layer that lives for the whole run,
// above every mechanic: the level caption, the transition curtain between
// levels ("StartMain" opens it, "Load" closes it) and the coin balance.
// Its creation hook publishes the instance, the balance and the canvas
// setting before any first frame runs.
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/metagame/PlayerMoneyController.h"
#include "game/ui/CanvasSetting.h"


namespace Game::UI {

class GlobalCanvasController : public Engine::Component {
 public:
  Engine::Ref<Engine::Text> tbLvlNum;  // optional
  Engine::Ref<Game::MetaGame::PlayerMoneyController> playerMoneyController;
  Engine::Ref<Engine::ClipPlayer> transitionAnimation;
  Engine::Ref<Engine::Canvas> selfCanvasComponent;

  // The running instance, the balance it shows and how it renders (per runtime).
  static GlobalCanvasController* InstObj();
  static Game::MetaGame::PlayerMoneyController* PlayerMoneyController();
  static const Game::Setting::CanvasSetting& CanvasSetting();

  void VisitFields(Engine::FieldVisitor& v) override;
  void OnCreated() override;

  // Writes "LEVEL {numOfLvl}" into the caption and shows it; the other two
  // numbers are not shown.
  void SetLevelProgressInfo(int numOfLvl, int groupLevelCount, int currentLevelIndex);
  void ShowScreen();  // the curtain opens
  void HideScreen();  // the curtain closes
  void HideLevelText();
  void StartGame() {}
};

}  // namespace Game::UI
