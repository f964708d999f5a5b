#pragma once
// PlayerMoneyController: the player's one coin balance, its text and the
// coin templates. It sits on the global canvas where coins land.
//  - The balance is loaded once, on creation, from "PlayerMoneyCount"
//    (default startMoneyCount); nothing is written then.
//  - A payment (AddMoney / AddMoney_3D) is shown as coins flying here; each
//    arriving coin adds its share to PlayerMoneyCount, rolls the text over
//    changeTextTime seconds and raises OnChangePlayerMoney (for a non-zero
//    share). The balance is written to the store when an arrival leaves no
//    coin of that payment in flight, not per coin.
//  - RemoveMoney takes coins off at once and saves; the balance may go
//    below zero. It is a signed 32-bit value that wraps rather than
//    overflowing.
// One balance component is expected (the one the global canvas publishes).
#include <memory>

#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/gamedata/IntPlayerPrefsHandler.h"
#include "game/metagame/PlayerMoneyInstruction.h"
#include "game/metagame/PlayerMoneyInstruction_3D.h"
#include "game/metagame/PlayerMoneyVisual.h"
#include "game/metagame/PlayerMoneyVisual_3D.h"
#include "game/ui/TEXT_TextMoneyCounter.h"

namespace Game::Metagame {

class PlayerMoneyController : public Engine::Component {
 public:
  UI::UIElements::Counter::TEXT_TextMoneyCounter textMoneyCounter;
  float changeTextTime = 0.3f;  // seconds per roll of the balance text
  Engine::TemplateRef<PlayerMoneyVisual> moneySpritePrefab;
  Engine::TemplateRef<PlayerMoneyVisual_3D> money_3D_Prefab;
  int32_t maxMoneyVisual = 50;   // most coin visuals per payment
  int32_t minMoneyInVisual = 5;  // amount / this = visual count (capped)
  int32_t startMoneyCount = 0;   // balance of a first launch

  Engine::Event<> OnChangePlayerMoney;

  // The balance, including coins that have arrived but are not yet saved.
  int PlayerMoneyCount() const { return _playerMoneyCount; }

  void VisitFields(Engine::FieldVisitor& v) override;
  void OnCreated() override;

  // Pays moneyCount coins as interface coins that start at startLocation's
  // world position, spread in a box of size startArea and are spawned over
  // `time` seconds. The returned payment is running; subscribe to it now
  // (its first coin has already been spawned; with a time of 0 all of them).
  std::shared_ptr<Instruction::PlayerMoneyInstruction> AddMoney(int moneyCount, Engine::Transform* startLocation,
                                                                Engine::Vector3 startArea, float time);
  // The same with world coins created under startLocation.
  std::shared_ptr<Instruction::PlayerMoneyInstruction_3D> AddMoney_3D(int moneyCount, Engine::Transform* startLocation,
                                                                      Engine::Vector3 startArea, float time);
  void RemoveMoney(int value);

 private:
  void OnOnePlayerMoneyMoneyAdd(int addMoney);
  void SaveData();
  void UpdateText(int money);  // rolls the text without changing the balance

  int _playerMoneyCount = 0;
  std::unique_ptr<Orlix::GameData::PPSave::IntPlayerPrefsHandler> _playerMoneyCountDataHandler;
};

}  // namespace Game::Metagame

// The global canvas names this namespace MetaGame.
namespace Game {
namespace MetaGame = Metagame;
}
