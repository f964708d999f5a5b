#include "game/mechanics/disguise/VisualModule.h"

#include "engine/core/GameObject.h"
#include "game/common/DebugX.h"

namespace Game::Player {

void VisualModule::VisitFields(Engine::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("baseHumanVisual", baseHumanVisual);
}

void VisualModule::InitStageVisuals(Game::Disguise::StageHandler& stageHandler) {
  Note("InitStageVisuals");
  _currentStageStatuses.clear();
  for (const Game::Disguise::StageObject& disguise : stageHandler.StageObjects())
    _currentStageStatuses.push_back(disguise.TransformationChangedStatus());
  stageHandler.OnSelectVisual.Subscribe(this, &VisualModule::SetPlayerVisual);
}

void VisualModule::SetPlayerVisual(int32_t visualIndex) {
  Note("visual " + std::to_string(visualIndex));
  const bool isHuman = visualIndex == -1;
  if (!isHuman && (visualIndex < 0 || static_cast<size_t>(visualIndex) >= _currentStageStatuses.size())) {
    DebugX::ColorMessage(GetGameObject().Name() + " has no disguise " + std::to_string(visualIndex) + " at this stage",
                         DebugX::ErrorColor);
    return;
  }
  OnChangeVisualState.Invoke(
      isHuman ? baseHumanVisual.TransformationChangedStatus() : _currentStageStatuses[static_cast<size_t>(visualIndex)],
      isHuman);
}

void VisualModule::WalkAnimation() { Note("walk"); }
void VisualModule::IdleAnimation() { Note("idle"); }
void VisualModule::HitAnimation() { Note("hit"); }
void VisualModule::ThrowAnimation() { Note("throw"); }
void VisualModule::DanceAnimation() { Note("dance"); }
void VisualModule::HandUpAnimation() { Note("HandUpAnimation"); }
void VisualModule::DeathAnimation() { Note("DeathAnimation"); }

void VisualModule::Clear() {
  Note("Clear");
  _currentStageStatuses.clear();
}

}  // namespace Game::Player
