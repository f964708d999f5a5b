/*
 * Keeps the running coin balance in memory and carries each change to the text, the listeners and
 * the store. A payment object spawns the coins and calls back here with each coin's share, so the
 * balance grows in steps rather than by the whole amount at once. Saving is a separate step:
 * payments trigger it through their completion event, while a removal does it directly. OnCreated
 * has to run first, because it loads the balance and creates the store handler.
 */
#include "game/metagame/PlayerMoneyController.h"

#include <cstdint>

#include "engine/core/GameObject.h"

namespace Game::Metagame {
namespace {
// Two's-complement sum: the balance wraps like a 32-bit counter instead of
// overflowing (undefined in C++).
int32_t WrappingAdd(int32_t a, int32_t b) {
  // Unsigned addition wraps by definition, so 2147483647 + 1 gives -2147483648 after the cast
  // back.
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
}  // namespace

void PlayerMoneyController::VisitFields(Engine::FieldVisitor& v) {
  v.Field("textMoneyCounter", textMoneyCounter);
  v.Field("changeTextTime", changeTextTime);
  v.Field("moneySpritePrefab", moneySpritePrefab);
  v.Field("money_3D_Prefab", money_3D_Prefab);
  v.Field("maxMoneyVisual", maxMoneyVisual);
  v.Field("minMoneyInVisual", minMoneyInVisual);
  v.Field("startMoneyCount", startMoneyCount);
}

void PlayerMoneyController::OnCreated() {
  _playerMoneyCountDataHandler =
      std::make_unique<Orlix::GameData::PPSave::IntPlayerPrefsHandler>("PlayerMoneyCount", startMoneyCount);
  // The handler supplies the stored value or the default, and the text starts from that same
  // number.
  _playerMoneyCount = _playerMoneyCountDataHandler->Value();
  textMoneyCounter.Init(_playerMoneyCount, changeTextTime);
}

std::shared_ptr<Instruction::PlayerMoneyInstruction> PlayerMoneyController::AddMoney(int moneyCount,
                                                                                     Engine::Transform* startLocation,
                                                                                     Engine::Vector3 startArea,
                                                                                     float time) {
  auto instruction =
      std::make_shared<Instruction::PlayerMoneyInstruction>(moneySpritePrefab, maxMoneyVisual, minMoneyInVisual, this);
  // Both handlers are attached before the payment starts, because coins are already spawned inside
  // the AddMoney call below.
  instruction->OnOneVisualComplete.Subscribe(this, &PlayerMoneyController::OnOnePlayerMoneyMoneyAdd);
  instruction->OnAddComplete.Subscribe(this, &PlayerMoneyController::SaveData);
  instruction->AddMoney(moneyCount, startLocation, startArea, time);
  return instruction;
}

std::shared_ptr<Instruction::PlayerMoneyInstruction_3D> PlayerMoneyController::AddMoney_3D(
    int moneyCount, Engine::Transform* startLocation, Engine::Vector3 startArea, float time) {
  auto instruction =
      std::make_shared<Instruction::PlayerMoneyInstruction_3D>(money_3D_Prefab, maxMoneyVisual, minMoneyInVisual, this);
  // World coins use the same two handlers and the same visual limits, so both kinds of payment
  // credit and save alike.
  instruction->OnOneVisualComplete.Subscribe(this, &PlayerMoneyController::OnOnePlayerMoneyMoneyAdd);
  instruction->OnAddComplete.Subscribe(this, &PlayerMoneyController::SaveData);
  instruction->AddMoney(moneyCount, startLocation, startArea, time);
  return instruction;
}

void PlayerMoneyController::RemoveMoney(int value) {
  // Negating in unsigned arithmetic stays defined even for the lowest int. Removing 30 from 100
  // adds -30 and leaves 70.
  OnOnePlayerMoneyMoneyAdd(static_cast<int32_t>(0u - static_cast<uint32_t>(value)));
  SaveData();
}

void PlayerMoneyController::OnOnePlayerMoneyMoneyAdd(int addMoney) {
  _playerMoneyCount = WrappingAdd(_playerMoneyCount, addMoney);
  textMoneyCounter.ChangeTextValue(_playerMoneyCount);
  // Raised after the balance and text are updated, so a listener reading PlayerMoneyCount sees the
  // new value.
  if (addMoney != 0) OnChangePlayerMoney.Invoke();
}

void PlayerMoneyController::SaveData() {
  // The handler is null until OnCreated has run; a save before that does nothing.
  if (_playerMoneyCountDataHandler) _playerMoneyCountDataHandler->AssignValue(_playerMoneyCount);
}

void PlayerMoneyController::UpdateText(int money) { textMoneyCounter.ChangeTextValue(money); }

}  // namespace Game::Metagame
