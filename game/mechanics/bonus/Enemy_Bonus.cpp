/*
 * Takes the thief's hit, reports the answer immediately and pays later, when the visual module
 * says the person is down. Init should hand over the balance before that payment comes due.
 */
#include "game/mechanics/bonus/Enemy_Bonus.h"

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "game/common/DebugX.h"

namespace Game::Bonus {

void Enemy_Bonus::VisitFields(Engine::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("visualModule", visualModule);
  v.Field("playerMoneyChangeModule", playerMoneyChangeModule);
}

void Enemy_Bonus::Init(Game::Metagame::PlayerMoneyController* playerMoneyController) {
  _playerMoneyController = playerMoneyController;
}

void Enemy_Bonus::Death() {
  // One hit per target: a second one would pay and report the answer again.
  if (_isDead) {
    DebugX::ColorMessage("the bonus target " + GetGameObject().Name() + " was hit again: ignored", DebugX::WarningColor);
    return;
  }
  // Set before any event goes out, so a listener that calls Death again meets the guard above.
  _isDead = true;
  // Subscribed before Destroy starts the delay, so the payment cannot be missed however short the
  // delay is.
  visualModule.OnKillEnemy.Subscribe(this, &Enemy_Bonus::OnKillHuman);
  visualModule.Destroy(*this);
  // The flag is inverted: isTrueVisual false, a disguised person, sends true.
  OnDead.Invoke(!IsTrueVisual());
}

void Enemy_Bonus::OnKillHuman(int coins) {
  DebugX::ColorMessage("bonus target " + GetGameObject().Name() + " pays " + std::to_string(coins) + " coins",
                       Engine::Color::Green());
  playerMoneyChangeModule.AddMoney(coins, _playerMoneyController.Get());
}

}  // namespace Game::Bonus
