#include "game/mechanics/tutorial/TutorialMechanic.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/common/DebugX.h"
#include "game/mechanics/tutorial/TutorialCanvas.h"

namespace Game::Tutorial {

void TutorialMechanic::VisitFields(Engine::FieldVisitor& v) {
  BaseMechanic::VisitFields(v);
  v.Field("playerControllers", playerControllers);
  v.Field("newRotationLight", newRotationLight);
  v.Field("rotateLightDuration", rotateLightDuration);
}

void TutorialMechanic::OnAwake(std::string& groupKey, std::string& levelKey) {
  groupKey = "TutorialLevelGroup";
  levelKey = "TutorialLevelNumber";
  WireCanvas();
}

void TutorialMechanic::WireCanvas() {
  Game::LifeCycle::BaseMechanicCanvasController* canvas = MechanicCanvas();
  if (!canvas) return;  // a mechanic may run without a canvas
  auto* tutorialCanvas = dynamic_cast<TutorialCanvas*>(canvas);
  if (!tutorialCanvas) {
    Engine::Log::Error("the tutorial mechanic " + GetGameObject().Name() + " has a canvas that is no TutorialCanvas");
    return;
  }
  tutorialCanvas->OnSelectSkin.Subscribe(this, &TutorialMechanic::SelectSkin);
  tutorialCanvas->OnApply.Subscribe(static_cast<BaseMechanic*>(this), &TutorialMechanic::StartGame);
}

void TutorialMechanic::SelectSkin(int selectedIndex) {
  if (_isStarted) {
    // The skin screen stays on screen after apply: a late tap must not walk
    // the playing character back (its walk would jump to its end first).
    DebugX::ColorMessage("the tutorial has started: the skin " + std::to_string(selectedIndex) + " is not taken",
                         DebugX::ErrorColor);
    return;
  }
  TutorialPlayerController* chosen = Character(selectedIndex);
  if (!chosen) return;  // a skin button without its character: the choice stands
  if (_selectedPlayerIndex != -1)
    if (TutorialPlayerController* previous = Character(_selectedPlayerIndex)) previous->Select(false);
  _selectedPlayerIndex = selectedIndex;
  chosen->Select(true);
}

void TutorialMechanic::OnStartGame() {
  _isStarted = true;
  TutorialPlayerController* chosen = _selectedPlayerIndex == -1 ? nullptr : Character(_selectedPlayerIndex);
  if (chosen) {
    chosen->Init();
    chosen->OnLevelComplete.Subscribe(static_cast<BaseMechanic*>(this), &TutorialMechanic::EndGame);
  } else {
    // The light still turns back; nobody walks, so the level cannot end.
    DebugX::ColorMessage("the tutorial " + GetGameObject().Name() + " started without a chosen character",
                         DebugX::ErrorColor);
  }
  OnStart.Invoke(rotateLightDuration);
  if (chosen) chosen->StartGame();
}

TutorialPlayerController* TutorialMechanic::Character(int index) const {
  TutorialPlayerController* character =
      index >= 0 && index < static_cast<int>(playerControllers.size()) ? playerControllers[index].Get() : nullptr;
  if (!character)
    DebugX::ColorMessage("the tutorial " + GetGameObject().Name() + " has no character " + std::to_string(index) +
                             " (TutorialMechanic.playerControllers)",
                         DebugX::ErrorColor);
  return character;
}

}  // namespace Game::Tutorial
