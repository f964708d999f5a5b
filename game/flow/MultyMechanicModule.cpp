/*
 * Plays the mechanics of one group in turn and moves to the next group when the handler asks for
 * it. OnInit picks the group by its stored number and loads the first mechanic; OnFinishState
 * tells the group handler that the mechanic is done, and NextMechanic unloads it and loads
 * another. The next-group event replaces the handler, so methods work on their own copy of the
 * shared pointer.
 */
#include "game/flow/MultyMechanicModule.h"

#include "game/common/DebugX.h"

namespace Game::LifeCycle::Module {

void MultyMechanicModule::VisitFields(Engine::FieldVisitor& v) {
  BaseLifeCycleModule::VisitFields(v);
  v.Field("mechanicGroups", mechanicGroups);
  v.Field("spawnMechanicParent", spawnMechanicParent);
}

void MultyMechanicModule::OnInit(bool isFirstInit) {
  _mechanicGroupDataHandler = std::make_unique<Orlix::GameData::PPSave::IntPlayerPrefsHandler>("MechanicGroupNumber", 0);
  _isTutorial = isFirstInit;
  SetCurrentMechanicGroup();
  NextMechanic();
}

void MultyMechanicModule::SetCurrentMechanicGroup() {
  int count = static_cast<int>(mechanicGroups.size());
  int number = _mechanicGroupDataHandler->Value();
  // With 2 groups only 0 and 1 pass. An empty list always ends here too, so the "% count" below
  // never divides by zero.
  if (number < 0 || number >= count || !mechanicGroups[static_cast<size_t>(number)].Get()) {
    // Without a valid group there is nothing to play; say so instead of crashing.
    DebugX::ColorMessage("NO MECHANIC GROUP " + std::to_string(number), DebugX::ErrorColor);
    _currentMechanicGroupHandler.reset();
    return;
  }
  _currentMechanicGroupHandler = mechanicGroups[static_cast<size_t>(number)]->GetHandler(spawnMechanicParent.Get());
  Engine::Component* owner = Owner();
  _currentMechanicGroupHandler->OnCompleteGroup.Subscribe(
      [this, count] {
        // Wraps round: with 3 groups, 2 is followed by 0. Only the stored number moves here; the
        // handler is exchanged when the next group is requested.
        _mechanicGroupDataHandler->AssignValue((_mechanicGroupDataHandler->Value() + 1) % count);
        _mechanicGroupDataHandler->Save();
      },
      owner);
  _currentMechanicGroupHandler->OnRequestNextGroup.Subscribe(
      [this] {
        SetCurrentMechanicGroup();
        if (auto handler = _currentMechanicGroupHandler) handler->LoadNextElement(false);
      },
      owner);
}

void MultyMechanicModule::NextMechanic() {
  std::shared_ptr<Group::MechanicGroupHandler> handler = _currentMechanicGroupHandler;
  if (!handler) return;
  handler->CheckAndUnloadCurrentElement();
  handler->LoadNextElement(false);
  // Read again because loading may have changed the group, and the mechanic to play then belongs
  // to the new handler.
  handler = _currentMechanicGroupHandler;
  if (!handler) return;
  BaseMechanic* mechanic = handler->CurrentElement();
  if (!mechanic) return;
  mechanic->LC_SetSettings(false, true, _isTutorial);
  SetMechanic(mechanic);
}

void MultyMechanicModule::OnFinishState(bool) {
  if (auto handler = _currentMechanicGroupHandler) handler->Complete(true);
}

int MultyMechanicModule::GetLevelCount() {
  return _currentMechanicGroupHandler ? _currentMechanicGroupHandler->ElementsCount() : 0;
}

int MultyMechanicModule::GetCurrentLevelIndex() {
  return _currentMechanicGroupHandler ? _currentMechanicGroupHandler->CurrentElementIndex() : 0;
}

}  // namespace Game::LifeCycle::Module
