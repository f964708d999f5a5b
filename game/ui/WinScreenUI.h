#pragma once
// WinScreenUI: the win screen. It is created hidden when a level is won; the
// level sets its reward (SetCoinsCount, 100 when never set); after the
// canvas's finish delay Activate() shows it with the number of the level just
// won and the reward. The collect button's ButtonClick() pays the reward
// through playerMoneyChangeModule into playerMoneyController: coins fly to the
// balance while the reward text rolls to 0 over the module's spawn time,
// "DollarFinish" plays on selfAnimation when the last coin has been spawned,
// and the game moves on (NextIteration) once the payment has completed.
// Only the first ButtonClick pays; later ones do nothing.
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/metagame/PlayerMoneyChangeModule.h"
#include "game/metagame/PlayerMoneyController.h"
#include "game/ui/TEXT_TextMoneyCounter.h"

namespace Game::UI::Screen {

class WinScreenUI : public Engine::Component {
 public:
  Metagame::Modules::PlayerMoneyChangeModule playerMoneyChangeModule;
  Engine::Ref<Metagame::PlayerMoneyController> playerMoneyController;
  Engine::Ref<Engine::Text> tbLevelNumber;
  UIElements::Counter::TEXT_TextMoneyCounter moneyGetter;
  Engine::Ref<Engine::ClipPlayer> selfAnimation;
  int32_t hierarchyIndex = 1;  // sibling position taken when activated

  Engine::Event<> OnClick;  // the player pressed collect

  void VisitFields(Engine::FieldVisitor& v) override;

  void Activate();
  // Called by the level while the screen is still hidden.
  void SetCoinsCount(int coinsFromLevel);
  void ButtonClick();
  void NextIteration();

  bool IsCollected() const { return _isCollected; }
  int CoinsCount() const { return _moneyToAdd; }  // the reward this screen pays

 private:
  void PlayDollarFinish();

  int _moneyToAdd = 100;
  bool _isCollected = false;
};

}  // namespace Game::UI::Screen
