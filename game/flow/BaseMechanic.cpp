/*
 * Runs a mechanic's loop: the saved group number picks a group handler, the handler spawns a
 * level, and the level's loaded and completed reports come back here to be passed on. OnCreated
 * must run before LC_SetSettings, since LoadLevel does nothing without a handler. The handler also
 * calls back: GroupComplete moves the saved group number on, and RequestNextGroup may replace the
 * handler in the middle of a load. A completed level stays in place until a reload or unload
 * removes it.
 */
#include "game/flow/BaseMechanic.h"

#include "engine/assets/FieldErrorSink.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Preferences.h"
#include "game/common/DebugX.h"
#include "game/flow/BaseMechanicCanvasController.h"
#include "game/flow/BaseMechanicLevel.h"

namespace Game::LifeCycle {
namespace {
void Trace(const std::string& text) { DebugX::ColorMessage(text, Engine::Color::Green()); }

std::string Describe(const Engine::Component* c) {
  return c ? c->Name() + " (" + c->Type().name + ")" : std::string();
}
}  // namespace

void BaseMechanic::VisitFields(Engine::FieldVisitor& v) {
  v.Field("levelGroups", levelGroups);
  // Loading content: a mechanic without groups has no level to start.
  if (Engine::IsLoadingContent(v) && levelGroups.empty())
    Engine::ReportFieldError(v, "levelGroups", "a mechanic needs at least one level group");
  v.Field("levelParentObject", levelParentObject);
  v.Field("baseMechanicCanvas", baseMechanicCanvas);
}

void BaseMechanic::OnCreated() {
  std::string groupKey;
  // The subclass fills in both keys here, so this precedes opening the group number's store and
  // building the first handler, which each need one of them.
  OnAwake(groupKey, levelKey_);
  _levelGroupNumberHandler = std::make_unique<Orlix::GameData::PPSave::IntPlayerPrefsHandler>(groupKey, 0);
  LoadNewLevelGroup(levelKey_);
}

void BaseMechanic::LoadNewLevelGroup(const std::string& levelKey) {
  Trace("GAME_CYCLE:: NEW Mechanic GROUP");
  int group = _levelGroupNumberHandler->Value();
  // The number comes from saved data, so it is checked against the present list: with 3 groups, a
  // saved 3 is refused. Dropping the handler then makes later loads return early and both level
  // counts read 0.
  if (group < 0 || group >= static_cast<int>(levelGroups.size()) || !levelGroups[static_cast<size_t>(group)].Get()) {
    DebugX::ColorMessage("MECHANIC " + GetGameObject().Name() + " HAS NO LEVEL GROUP " + std::to_string(group),
                         DebugX::ErrorColor);
    _currentLevelHandler.reset();
    return;
  }
  _currentLevelHandler = levelGroups[static_cast<size_t>(group)]->GetHandler(levelParentObject.Get(), levelKey);
  _currentLevelHandler->OnCompleteGroup.Subscribe([this] { GroupComplete(); }, this);
  // The key is captured by copy, so the callback doesn't depend on the caller's string when a
  // group runs out much later.
  _currentLevelHandler->OnRequestNextGroup.Subscribe([this, levelKey] { RequestNextGroup(levelKey); }, this);
}

void BaseMechanic::LC_SetSettings(bool loop, bool allwaysNextLevel, bool isFirstRun) {
  _isLoop = loop;
  _allwaysNextLevel = allwaysNextLevel;
  _isFirstRun = isFirstRun;
  // The canvas is initialised before the first load because ShowStartScreen picks its screen from
  // the first-run flag set there.
  if (BaseMechanicCanvasController* canvas = MechanicCanvas()) {
    canvas->Init(_isFirstRun);
    canvas->OnStartClickHandler.Subscribe([this] { StartGame(); }, this);
  }
  LoadLevel();
}

void BaseMechanic::LoadLevel() {
  // Keep the walker alive through the call: a finished group's request for
  // the next group may replace it from inside.
  std::shared_ptr<Group::LevelGroupHandler> handler = _currentLevelHandler;
  if (!handler) return;
  handler->LoadNextElement(false);
  // Read again because a looping request may have swapped in the next group and already loaded its
  // first level; that level is the one wired below. If the handler still reports a complete group,
  // there is no new level to set up.
  handler = _currentLevelHandler;
  if (!handler || handler->IsGroupComplete()) return;
  BaseMechanicLevel* level = handler->CurrentElement();
  Trace("GAME_CYCLE:: Load level " + Describe(level));
  if (!level) return;
  // Reset before the new level is wired, so a start click is refused until this level reports that
  // it has loaded.
  _isLevelLoaded = false;
  _isLevelStarted = false;
  if (BaseMechanicCanvasController* canvas = MechanicCanvas()) {
    level->LC_SetMechanicCanvas(canvas);
    canvas->ShowStartScreen();
  }
  // Subscribed before LC_SetLoadedCompleteState starts the routine that reports loading. That
  // routine waits a frame first, so OnSpawnLevel below also runs ahead of the report.
  level->OnLevelLoadedHandler.Subscribe([this] { LevelLoaded(); }, this);
  level->OnLevelCompleteHandler.Subscribe([this](bool isWin) { LevelComplete(isWin); }, this);
  level->LC_SetLoadedCompleteState(_isFirstRun);
  OnSpawnLevel(level, _isFirstRun);
}

BaseMechanicCanvasController* BaseMechanic::MechanicCanvas() const { return baseMechanicCanvas.Get(); }

BaseMechanicLevel* BaseMechanic::CurrentLevel() const {
  return _currentLevelHandler ? _currentLevelHandler->CurrentElement() : nullptr;
}

void BaseMechanic::LevelLoaded() {
  _isLevelLoaded = true;
  if (BaseMechanicCanvasController* canvas = MechanicCanvas()) canvas->AllowStart();
  OnMechanicLoaded.Invoke(_isFirstRun);
}

void BaseMechanic::StartGame() {
  BaseMechanicLevel* level = CurrentLevel();
  // A level can end without being started, so completion is tested separately from the started
  // flag. A second click on the same level stops at _isLevelStarted.
  if (!level || !_isLevelLoaded || _isLevelStarted || level->IsComplete()) return;
  _isLevelStarted = true;
  Trace("GAME_CYCLE:: Start Game");
  OnStartGame();
  level->LC_StartLevel();
  OnStartLevel.Invoke();
}

void BaseMechanic::EndGame(bool isWin) {
  // The result returns through the level's OnLevelCompleteHandler, which calls LevelComplete;
  // nothing is saved or announced directly here.
  if (BaseMechanicLevel* level = CurrentLevel()) level->EndLevel(isWin);
}

void BaseMechanic::LevelComplete(bool isWin) {
  // Everything a level's end saves (the position in the group, the level
  // number, the schedule's flags) lands in one transaction: a kill in the
  // middle must not leave the number behind the position.
  Engine::Platform::PreferenceBatch saves;
  _isFirstRun = false;
  Trace(std::string("GAME_CYCLE:: Level ") + (isWin ? "COMPLETE" : "FAIL"));
  // With _allwaysNextLevel set, a loss is passed on as true too; without it, only a win is. The
  // local copy keeps the handler alive during the call.
  if (auto handler = _currentLevelHandler) handler->Complete(isWin || _allwaysNextLevel);
  OnEndGame(isWin);
  OnLevelComplete.Invoke(isWin);
}

void BaseMechanic::GroupComplete() {
  int count = static_cast<int>(levelGroups.size());
  // Wraps round after the last group: with 3 groups, 0 leads to 1 and 2 leads to (2 + 1) % 3 = 0.
  // The count test avoids a division by zero when the list is empty.
  int next = count > 0 ? (_levelGroupNumberHandler->Value() + 1) % count : 0;
  _levelGroupNumberHandler->AssignValue(next);
  _levelGroupNumberHandler->Save();
  Trace("GAME_CYCLE:: NEW Mechanic LEVEL GROUP " + std::to_string(next));
}

void BaseMechanic::RequestNextGroup(const std::string& levelKey) {
  Trace("GAME_CYCLE:: Mechanic content complete");
  if (_isLoop) {
    // Uses the saved group number as it stands, so GroupComplete must have advanced it before this
    // request arrives.
    LoadNewLevelGroup(levelKey);
    // Loads the new group's first level now, because LoadLevel, further up the call, only picks up
    // the handler's current element and does not ask for another.
    if (auto handler = _currentLevelHandler) handler->LoadNextElement(false);
    return;
  }
  OnContentComplete.Invoke();
}

void BaseMechanic::UnloadCurrentLevel() {
  BaseMechanicLevel* level = _currentLevelHandler ? _currentLevelHandler->CheckAndUnloadCurrentElement() : nullptr;
  _isLevelLoaded = false;
  _isLevelStarted = false;
  Trace("GAME_CYCLE:: Unload level " + Describe(level));
  if (BaseMechanicCanvasController* canvas = MechanicCanvas()) canvas->ClearFinishScreen();
  OnUnLoadLevel();
}

void BaseMechanic::LC_ReloadMechanic() {
  Trace("GAME_CYCLE:: Reload Mechanic");
  // The old level goes before the hook and the load, so its finish screen is cleared and both
  // flags are down when the next level is spawned.
  UnloadCurrentLevel();
  OnReloadMechanic();
  LoadLevel();
}

void BaseMechanic::LC_UnLoadMechanic() {
  Trace("GAME_CYCLE:: Unload Mechanic");
  UnloadCurrentLevel();
  OnUnLoadMechanic();
  // Comes last, so the unload hooks still run on a mechanic whose object has not been marked for
  // destruction.
  Engine::Destroy(&GetGameObject());
}

int BaseMechanic::GetLevelCount() const { return _currentLevelHandler ? _currentLevelHandler->ElementsCount() : 0; }

int BaseMechanic::GetCurrentLevelIndex() const {
  return _currentLevelHandler ? _currentLevelHandler->CurrentElementIndex() : 0;
}

// Without a handler the answer is false, so a missing group does not pass for one that has been
// played through.
bool BaseMechanic::IsLevelGroupComplete() const { return _currentLevelHandler && _currentLevelHandler->IsGroupComplete(); }

}  // namespace Game::LifeCycle
