#pragma once
// WinScreenUI: the win screen. Its full behaviour (reward counter, coin
// payout, "DollarFinish") is being written next; for now it activates.
#include "engine/core/Component.h"

namespace Game::UI::Screen {

class WinScreenUI : public Engine::Component {
 public:
  int32_t hierarchyIndex = 1;
  void VisitFields(Engine::FieldVisitor& v) override { v.Field("hierarchyIndex", hierarchyIndex); }
  void Activate();
  void SetCoinsCount(int coinsFromLevel) { _moneyToAdd = coinsFromLevel; }
  int MoneyToAdd() const { return _moneyToAdd; }

 private:
  int _moneyToAdd = 100;
};

}  // namespace Game::UI::Screen
