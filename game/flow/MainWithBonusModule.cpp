/*
 * Chooses which of three mechanic templates plays next and keeps the choice in stored flags.
 * OnInit opens the stored values and spawns; OnFinishState notes what a finished level has made
 * due; OnLoadNext then reloads the current mechanic or changes it through SpawnMechanic, which
 * goes by the bonus flag. The value handlers are used without a test everywhere else, so OnInit
 * has to run first.
 */
#include "game/flow/MainWithBonusModule.h"

#include "game/common/DebugX.h"
#include "game/mechanics/tutorial/TutorialMechanic.h"

namespace Game::LifeCycle::Module {
namespace {
void Say(const std::string& text) { DebugX::ColorMessage(text, Engine::Color::White()); }
}  // namespace

void MainWithBonusModule::VisitFields(Engine::FieldVisitor& v) {
  BaseLifeCycleModule::VisitFields(v);
  v.Field("tutorialMechanicPrefab", tutorialMechanicPrefab);
  v.Field("mainMechanicPrefab", mainMechanicPrefab);
  v.Field("bonusMechanicPrefab", bonusMechanicPrefab);
}

void MainWithBonusModule::OnInit(bool isFirstInit) {
  using namespace Orlix::GameData::PPSave;
  _isBonusMechanicDataHandler = std::make_unique<BoolPlayerPrefsHandler>("LC_IsBonusMechanic", false);
  _lastLevelsCountDataHandler = std::make_unique<IntPlayerPrefsHandler>("LC_LastLevelsCount", 0);
  _isFirstRunDataHandler = std::make_unique<BoolPlayerPrefsHandler>("LC_IsFirstRun", true);
  _isBonusDueDataHandler = std::make_unique<BoolPlayerPrefsHandler>("LC_IsBonusDue", false);
  _isBonusPlayedDataHandler = std::make_unique<BoolPlayerPrefsHandler>("LC_IsBonusPlayed", false);
  if (isFirstInit) {
    _isTutorial = true;
    SpawnTutorialMechanic();
  } else {
    SpawnMechanic();
  }
}

// The result becomes the current mechanic even when nothing was spawned: _currentMechanic is then
// null and no longer the previous mechanic, a case that OnFinishState and OnLoadNext test for.
BaseMechanic* MainWithBonusModule::Instantiate(const Engine::TemplateRef<BaseMechanic>& prefab, const char* what) {
  BaseMechanic* m = prefab.Instantiate(baseMechanicPosition.Get());
  if (!m) DebugX::ColorMessage(std::string("THE ") + what + " MECHANIC TEMPLATE IS NOT SET", DebugX::ErrorColor);
  _currentMechanic = m;
  return m;
}

void MainWithBonusModule::SpawnTutorialMechanic() {
  Say("SPAWN TUTORIAL MECHANIC");
  BaseMechanic* mechanic = Instantiate(tutorialMechanicPrefab, "TUTORIAL");
  if (!mechanic) return;
  mechanic->LC_SetSettings(false, false, _isTutorial);
  // Another mechanic class in the tutorial slot still plays, but raises neither light event.
  if (auto* tutorial = dynamic_cast<Game::Tutorial::TutorialMechanic*>(mechanic)) {
    OnLoadTutorialGame.Invoke(tutorial->NewRotationLight());
    tutorial->OnStart.Subscribe([this](float duration) { OnStartTutorialGame.Invoke(duration); }, Owner());
  }
  SetMechanic(mechanic);
  mechanic->OnLevelComplete.Subscribe([](bool) { Say("TUTORIAL MECHANIC COMPLETE"); }, Owner());
}

void MainWithBonusModule::SpawnMechanic() {
  if (BaseMechanic* current = _currentMechanic.Get()) current->LC_UnLoadMechanic();
  // May flip the bonus flag, so it has to run before the flag is read below.
  ResumeInterruptedSwitch();
  if (_isBonusMechanicDataHandler->Value())
    SpawnBonusMechanic();
  else
    SpawnMainMechanic();
  SetMechanic(_currentMechanic.Get());
}

void MainWithBonusModule::SpawnMainMechanic() {
  Say("SPAWN MAIN MECHANIC");
  BaseMechanic* mechanic = Instantiate(mainMechanicPrefab, "MAIN");
  if (!mechanic) return;
  mechanic->LC_SetSettings(false, false, _isTutorial);
  _isBonusPlayedDataHandler->AssignValue(false);
  mechanic->OnContentComplete.Subscribe([this] { MainContentComplete(); }, Owner());
  // A main group of 5 levels stores 6; the bonus level then takes index 6 - 1 = 5, the last place
  // after 0 to 4.
  _lastLevelsCountDataHandler->AssignValue(mechanic->GetLevelCount() + 1);
  _currentLevelIndex = mechanic->GetCurrentLevelIndex();
}

void MainWithBonusModule::MainContentComplete() {
  Say("MAIN MECHANIC COMPLETE");
  // Set before the spawn, which chooses by this flag. ResumeInterruptedSwitch then changes
  // nothing, because LC_IsBonusPlayed was cleared when the main mechanic was spawned.
  _isBonusMechanicDataHandler->AssignValue(true);
  SpawnMechanic();
}

void MainWithBonusModule::SpawnBonusMechanic() {
  Say("SPAWN BONUS MECHANIC");
  BaseMechanic* mechanic = Instantiate(bonusMechanicPrefab, "BONUS");
  if (!mechanic) return;
  mechanic->LC_SetSettings(false, true, _isFirstRunDataHandler->Value());
  // Were this left set, the return to the main mechanic would find the bonus flag false and a
  // bonus still due, and the resume step would send the player straight into another bonus level.
  _isBonusDueDataHandler->AssignValue(false);
  _currentLevelIndex = _lastLevelsCountDataHandler->Value() - 1;
}

void MainWithBonusModule::OnLoadNext() {
  if (_isTutorial) {
    _isTutorial = false;
    SpawnMechanic();
    return;
  }
  // A reload keeps the same main mechanic and does not read its index again, so the index is
  // counted here; a successful spawn sets it afresh.
  ++_currentLevelIndex;
  if (!_isBonusMechanicDataHandler->Value()) {
    if (BaseMechanic* current = _currentMechanic.Get()) current->LC_ReloadMechanic();
    return;
  }
  _isBonusMechanicDataHandler->AssignValue(false);
  _isFirstRunDataHandler->AssignValue(false);
  SpawnMechanic();
}

// Records only what a restart would need and switches nothing itself. The tutorial leaves no mark,
// and the win argument is ignored: for a main level IsLevelGroupComplete() decides.
void MainWithBonusModule::OnFinishState(bool) {
  BaseMechanic* mechanic = _currentMechanic.Get();
  if (_isTutorial || !mechanic) return;
  if (_isBonusMechanicDataHandler->Value())
    _isBonusPlayedDataHandler->AssignValue(true);
  else if (mechanic->IsLevelGroupComplete())
    _isBonusDueDataHandler->AssignValue(true);
}

// After a quit between a level's end and the next load, makes the switch
// that load would have made (the main-content-complete handler's, or the
// return from the bonus level's), with the same keys.
void MainWithBonusModule::ResumeInterruptedSwitch() {
  // The first case needs the bonus flag false and the second needs it true, so one call makes at
  // most one switch.
  if (!_isBonusMechanicDataHandler->Value() && _isBonusDueDataHandler->Value()) {
    Say("RESUME: BONUS LEVEL DUE");
    _isBonusMechanicDataHandler->AssignValue(true);
  } else if (_isBonusMechanicDataHandler->Value() && _isBonusPlayedDataHandler->Value()) {
    Say("RESUME: BONUS LEVEL PLAYED");
    _isBonusMechanicDataHandler->AssignValue(false);
    _isFirstRunDataHandler->AssignValue(false);
  }
}

int MainWithBonusModule::GetLevelCount() { return _lastLevelsCountDataHandler->Value(); }

}  // namespace Game::LifeCycle::Module
