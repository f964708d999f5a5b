/*
 * Relays a mechanic's loaded, start and finish events to the module's own events, and keeps the
 * saved first-launch flag that goes out with the loaded event. Init has to run before a mechanic
 * reports anything, because the handlers use the flag's store unchecked.
 */
#include "game/flow/BaseLifeCycleModule.h"

#include "game/flow/BaseMechanic.h"

namespace Game::LifeCycle {

void BaseLifeCycleModule::VisitFields(Engine::FieldVisitor& v) { v.Field("baseMechanicPosition", baseMechanicPosition); }

void BaseLifeCycleModule::Init() {
  _isFirstLaunch = std::make_unique<Orlix::GameData::PPSave::BoolPlayerPrefsHandler>("LC_IsFirstLaunch", true);
  OnInit(_isFirstLaunch->Value());
}

void BaseLifeCycleModule::SetMechanic(BaseMechanic* mechanic) {
  if (!mechanic) return;
  Engine::Component* owner = Owner();
  mechanic->OnMechanicLoaded.Subscribe([this](bool firstRun) { MechanicLoaded(firstRun); }, owner);
  mechanic->OnStartLevel.Subscribe([this] { OnStartGame.Invoke(); }, owner);
  mechanic->OnLevelComplete.Subscribe([this](bool isWin) { SetFinishState(isWin); }, owner);
}

void BaseLifeCycleModule::MechanicLoaded(bool mechanicFirstRun) {
  bool flag = _checkFirstLaunchMode == FirstLoadedCheck::FromLifeCycle ? _isFirstLaunch->Value() : mechanicFirstRun;
  OnLoaded.Invoke(flag);
}

void BaseLifeCycleModule::SetFinishState(bool isWin) {
  // Cleared before either notification, so code run by them already reads false; a loss clears it
  // just as a win does.
  _isFirstLaunch->AssignValue(false);
  OnFinishGame.Invoke(isWin);
  OnFinishState(isWin);
}

}  // namespace Game::LifeCycle
