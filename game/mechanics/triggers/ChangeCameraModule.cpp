/*
 * Counts a delayed step after the player's entry. Entry and exit share sequence_, and Delay kills
 * whatever is pending there before a new wait starts. The first exit clears isActive_, so later
 * entries do nothing until OnInit runs again.
 */
#include "game/mechanics/triggers/ChangeCameraModule.h"

#include "engine/tween/TweenManager.h"
#include "game/common/Extansions.h"

namespace Game::TriggerArea::Modules {

// The pending callback captures this, so it must not outlive the module.
ChangeCameraModule::~ChangeCameraModule() { Extansions::SafeKill(sequence_); }

void ChangeCameraModule::VisitFields(Engine::FieldVisitor& v) {
  v.Field("isChangeCamera", isChangeCamera);
  v.Field("newCameraName", newCameraName);
  v.Field("saveCamera", saveCamera);
  v.Field("activateDelay", activateDelay);
  v.Field("isChangeFollow", isChangeFollow);
  v.Field("follow", follow);
  v.Field("isChangeLookAt", isChangeLookAt);
  v.Field("lookAt", lookAt);
}

void ChangeCameraModule::OnInit() {
  isActive_ = true;
  information = InfoStruct::TriggerAreaInformation::Empty();
}

Engine::Sequence ChangeCameraModule::Delay() {
  Extansions::SafeKill(sequence_);
  Engine::Sequence delay = Engine::Tweens().NewSequence();
  // A pending step dies with the area.
  if (owner_) delay.BoundTo(*owner_);
  return delay;
}

void ChangeCameraModule::OnPlayerEnter() {
  if (!isActive_) return;
  // A second entry before any exit restarts the wait: with a delay of 2, entries at 0 and 1 give
  // one step at 3.
  sequence_ = Delay();
  sequence_.Wait(activateDelay).ThenCall([this] { EnterPlayer(); });
}

void ChangeCameraModule::OnPlayerExit() {
  // Only this branch cancels a pending entry step. With saveCamera on, as by default, the step
  // still runs after the player has left.
  if (isActive_ && !saveCamera && isChangeCamera) {
    // The way back to the saved camera, once camera switches exist.
    sequence_ = Delay();
    sequence_.Wait(activateDelay);
  }
  isActive_ = false;
}

void ChangeCameraModule::EnterPlayer() { ++enterSteps_; }

}  // namespace Game::TriggerArea::Modules
