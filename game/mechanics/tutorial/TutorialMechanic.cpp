#include "game/mechanics/tutorial/TutorialMechanic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/mechanics/tutorial/TutorialCanvas.h"

namespace Game::Tutorial {

void TutorialMechanic::VisitFields(Engine::FieldVisitor& v) {
  BaseMechanic::VisitFields(v);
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

void TutorialMechanic::SelectSkin(int selectedIndex) { _selectedPlayerIndex = selectedIndex; }

void TutorialMechanic::OnStartGame() { OnStart.Invoke(rotateLightDuration); }

}  // namespace Game::Tutorial
